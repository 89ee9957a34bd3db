#pragma once

#include "platform/Component.h"

namespace tressel {

class GameObject;

// A second indicator that nothing else refers to: swings a bar about a point at 100 degrees a
// second until the bar has turned nearly half a turn (its rotation's z component reaches 0.99).
class PlayableAds : public Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;
    GameObject* bar = nullptr;
    GameObject* target = nullptr;

protected:
    void update() override;
};

} // namespace tressel
