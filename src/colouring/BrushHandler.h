#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace tressel {

class GameObject;

// A stand-alone touch test of a trimming brush: starts on the first trimming waypoint of its
// mesh's hair, follows a moving touch, and while the jump key is held raises the mesh's clip.
class BrushHandler : public Component {
public:
    static constexpr const char* kClipProperty = "Vector1_E5E54EB";

    GameObject* mesh = nullptr;
    float clip = 0;

protected:
    void start() override;
    void update() override;

private:
    Vec2 mLastTouch{};
    bool mTouching = false;
};

} // namespace tressel
