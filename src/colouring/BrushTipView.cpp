/*
 * Turns the vertical part of each drag into a tilt that the tips share, applies it every frame,
 * and lets it fade once the drag ends; drags are ignored while the popup is open.
 */
#include "colouring/BrushTipView.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "services/InputManager.h"
#include "shared/TimedEventPopup.h"

#include <algorithm>

namespace tressel {

void BrushTipView::awake() {
    listen(InputManager::MouseDragStarted, [this](Vec2) {
        if (!TimedEventPopup::isSTEPopupActive) _isDragged = true;
    });
    listen(InputManager::MouseDragged, [this](Vec2 d) {
        if (!TimedEventPopup::isSTEPopupActive) Bend(d);
    });
    listen(InputManager::MouseDragEnded, [this](Vec2) {
        if (!TimedEventPopup::isSTEPopupActive) _isDragged = false;
    });
}

void BrushTipView::Bend(Vec2 drag) {
    // At 30 per unit the tilt saturates early: 0.02 gives 0.6, or 60 degrees, and 0.04 is held at
    // 1, or 100 degrees.
    _currentRotationVector = {std::clamp(kDragToRotation * drag.y, -1.0f, 1.0f), 0, 0};
}

void BrushTipView::update() {
    const Vec3 angles = _currentRotationVector * kRotationAmount;
    for (GameObject* tip : tipTransforms)
        if (tip) tip->setLocalEulerAngles(angles);
    if (!_isDragged) _currentRotationVector = _currentRotationVector * (1.0f - Time::deltaTime());
}

} // namespace tressel
