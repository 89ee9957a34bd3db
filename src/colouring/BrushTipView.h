#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace tressel {

class GameObject;

// Bends the brush's bristles with the finger's vertical movement; they straighten when let go.
// It listens to the finger from creation to destruction: the brush is shown only once a drag
// has begun and hidden as it ends, so a view that listened only while shown would never see a
// drag start or end.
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
    void awake() override;
    void update() override;
};

} // namespace tressel
