#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace tressel {

class GameObject;

// Bends the brush's bristles with the finger's vertical movement; they straighten when let go.
// It listens to the finger only while the brush is shown: a hidden brush has nothing to bend,
// and a tool that listens tells whoever watches the game that a finger on the scene does
// something.
class BrushTipView : public Component {
public:
    static constexpr float kRotationAmount = 100.0f;
    static constexpr float kDragToRotation = 30.0f;

    std::vector<GameObject*> tipTransforms;
    Vec3 _currentRotationVector{};
    bool _isDragged = false;

    // Applies a drag value as a drag does (whatever popup is open).
    void Bend(Vec2 drag);

protected:
    void onEnable() override;
    void onDisable() override { dropSubscriptions(); }
    void update() override;
};

} // namespace tressel
