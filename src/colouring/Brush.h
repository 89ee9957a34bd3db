#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace tressel {

class ColoringStep;
class GameObject;

// The brush tip: trails the points where paint lands, and drifts back to its rest a quarter of
// a second after the last one.
class Brush : public Component {
public:
    static constexpr float kMoveSpeed = 15.0f;
    static constexpr float kHoverAmount = 0.01f;
    static constexpr float kReturnSpeed = 6.0f;
    static constexpr float kReturnTime = 0.25f;

    GameObject* _brushRestPos = nullptr;
    Vec3 _targetPosition{};
    float _returnTimer = 0;
    ColoringStep* coloringStep = nullptr;

protected:
    void awake() override;
    void update() override;
};

} // namespace tressel
