/*
 * Moves the brush from drag events and a ray cast. Drags change x and y of _currentPosition,
 * fixedUpdate finds the depth on the hair, and update joins the two, clamps the result and writes
 * it to the object. While _finished is set, drags no longer move the brush and update glides it to
 * brushStartPos instead.
 */
#include "colouring/MoveTool.h"

#include "colouring/ColoringStep.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Painting.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "services/AudioController.h"
#include "services/InputManager.h"
#include "shared/TimedEventPopup.h"

#include <algorithm>

namespace tressel {

namespace {
void setPainter(NearbyPainter* p, bool on) {
    if (p) p->setEnabled(on);
}
void setPainting(Animator* a, bool painting) {
    if (a) a->SetBool("isPainting", painting);
}
} // namespace

// With bounds of -1 to 1, an x of 1.5 becomes 1.3; z is left alone.
Vec3 MoveTool::ClampToBox(Vec3 p) const {
    p.x = std::clamp(p.x, _horizontalBounds.x - kBoxOvershoot, _horizontalBounds.y + kBoxOvershoot);
    p.y = std::clamp(p.y, _verticalBounds.x - kBoxOvershoot, _verticalBounds.y + kBoxOvershoot);
    return p;
}

void MoveTool::onEnable() {
    listen(InputManager::MouseDragStarted, [this](Vec2) { DragStarted(); });
    listen(InputManager::MouseDragged, [this](Vec2 d) { Dragged(d); });
    listen(InputManager::MouseDragEnded, [this](Vec2) { DragEnded(); });
    listen(ColoringStep::colorStarted, [] {});
    listen(ColoringStep::colorFinished, [this] { ColorFinished(); });
    // Starts from the object's present place, so the first update does not make it jump.
    _currentPosition = gameObject()->localPosition();
    if (_brushRestPos) brushStartPos = _brushRestPos->localPosition();
    setPainter(hit_paint, false);
    setPainter(hit_bump, false);
}

// onEnable subscribes again each time, so subscriptions left here would handle each drag twice.
void MoveTool::onDisable() { dropSubscriptions(); }

void MoveTool::DragStarted() {
    if (TimedEventPopup::isSTEPopupActive) return;
    setPainting(brushAnim, false);
    setShown(tutorial, false);
    setPainter(hit_paint, true);
    setPainter(hit_bump, true);
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
}

void MoveTool::Dragged(Vec2 delta) {
    if (TimedEventPopup::isSTEPopupActive || _finished) return;
    // The sign is reversed: a drag of 0.1 changes the local coordinate by -0.4.
    _currentPosition.x += -kDragSensitivity * delta.x;
    _currentPosition.y += -kDragSensitivity * delta.y;
    loadTimer += Time::deltaTime();
    const bool free = InputManager::FreePainting();
    // Guided painting shows the brush at once. Free painting first fills the image for one second
    // of dragging, so a loadTimer of 0.25 shows a quarter; DragEnded sets it back to 0.
    if (!free || loadTimer > 1.0f) {
        setShown(paintBrush, true);
        setShown(img_filler ? img_filler->gameObject() : nullptr, false);
    } else {
        setShown(img_filler ? img_filler->gameObject() : nullptr, true);
        if (img_filler) img_filler->fillAmount = loadTimer;
    }
}

void MoveTool::DragEnded() {
    if (TimedEventPopup::isSTEPopupActive) return;
    setPainting(brushAnim, true);
    if (AudioController::instance) AudioController::instance->StopAudio();
    loadTimer = 0;
    if (img_filler) img_filler->fillAmount = 0;
    setShown(paintBrush, false);
}

void MoveTool::ColorFinished() {
    _finished = true;
    setPainting(brushAnim, true);
    brushStartPos = Vec3::zero();
}

void MoveTool::update() {
    if (_finished) {
        // Covers a share of the remaining way, 0.12 for a 0.02 second frame. The clamp to 1 keeps
        // a slow frame from overshooting.
        const float f = std::clamp(Time::deltaTime() * kReturnSpeed, 0.0f, 1.0f);
        _currentPosition = _currentPosition + (brushStartPos - _currentPosition) * f;
        _currentPosition = ClampToBox(_currentPosition);
    } else {
        _currentPosition = ClampToBox(_currentPosition);
        _currentPosition.z = _targetPosition.z;
    }
    gameObject()->setLocalPosition(_currentPosition);
}

void MoveTool::fixedUpdate() {
    if (!raycaster) return;
    const Vec3 back = raycaster->rotation().rotate({0, 0, -1});
    RaycastHit hit;
    // A miss keeps the last target, so the brush holds its depth beyond the hair's edge.
    if (!Physics::raycast(raycaster->position(), back, hit, kInfinity, kHairLayerMask)) return;
    _targetPosition = hit.point;
    _targetPosition.z -= hoverDistance;
    if (InputManager::FreePainting()) setShown(foreheadPaint, hit.collider && hit.collider->gameObject()->compareTag("forhead"));
}

} // namespace tressel
