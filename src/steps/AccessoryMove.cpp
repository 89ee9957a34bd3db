#include "steps/AccessoryMove.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "services/InputManager.h"
#include "shared/TimedEventPopup.h"
#include "steps/AccessoryStep.h"

namespace tressel {

void AccessoryMove::onEnable() {
    mDrag.add(InputManager::MouseDragStarted.add([this](Vec2 p) { OnDragStarted(p); }));
    // Only the press sends the accessory; held and released fingers are listened to and ignored.
    mDrag.add(InputManager::MouseDragged.add([](Vec2) {}));
    mDrag.add(InputManager::MouseDragEnded.add([](Vec2) {}));
    isPlaced = false;
}

void AccessoryMove::onDisable() {
    mDrag.clear();
    isPlaced = false;
    // Hidden mid-flight (the customer was abandoned): it waits at its start point again and
    // does not take off by itself when next shown.
    if (isTargetFound && startPos) gameObject()->setPosition(startPos->position());
    isTargetFound = false;
}

void AccessoryMove::OnDragStarted(Vec2) {
    if (TimedEventPopup::isSTEPopupActive) return;
    isTargetFound = true;
}

void AccessoryMove::onTriggerEnter(Collider& other) {
    if (other.gameObject() && other.gameObject()->compareTag(kTargetTag)) isTargetFound = true;
}

void AccessoryMove::lateUpdate() {
    if (!isTargetFound || isPlaced || !targetPos) return;
    GameObject* self = gameObject();
    const Vec3 target = targetPos->position();
    const Vec3 here = self->position();
    self->setPosition(here + (target - here) * clamp01(kApproachRate * Time::deltaTime()));
    if ((target - self->position()).length() >= kArrivalDistance) return;
    isTargetFound = false;
    isPlaced = true;
    if (accessoryStep) accessoryStep->OnAccessoryPlaced();
    GameObject* effect = targetPos->child(0);
    setShown(effect, true);
    invoke(kEffectSeconds, [this, effect = Ref<GameObject>(effect)] {
        setShown(effect.get(), false);
        if (startPos) gameObject()->setPosition(startPos->position());
        gameObject()->setActive(false);
    });
}

} // namespace tressel
