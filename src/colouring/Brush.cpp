/*
 * Each paint hit stores its point and restarts a timer; every frame the brush eases towards that
 * point while the timer runs, then towards its rest.
 */
#include "colouring/Brush.h"

#include "colouring/ColoringStep.h"
#include "platform/GameObject.h"
#include "platform/Painting.h"
#include "platform/Time.h"

#include <algorithm>

namespace tressel {

void Brush::awake() {
    listen(SpherePaintTool::onScreenHit, [this](Vec3 p) {
        if (coloringStep && coloringStep->strandPaintDone) return;
        _targetPosition = p;
        _returnTimer = kReturnTime;
    });
}

void Brush::update() {
    const float dt = Time::deltaTime();
    _returnTimer -= dt;
    GameObject* o = gameObject();
    const Vec3 at = o->position();
    if (_returnTimer > 0) {
        const Vec3 forward = o->rotation().rotate({0, 0, 1});
        const Vec3 target = _targetPosition - forward * kHoverAmount;
        // The clamp keeps a slow frame from overshooting: at 0.1 s the factor would be 1.5.
        o->setPosition(at + (target - at) * std::clamp(dt * kMoveSpeed, 0.0f, 1.0f));
    } else if (_brushRestPos) {
        o->setPosition(at + (_brushRestPos->position() - at) * std::clamp(dt * kReturnSpeed, 0.0f, 1.0f));
    }
}

} // namespace tressel
