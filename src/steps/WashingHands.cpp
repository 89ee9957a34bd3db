/*
 * Moves the shampoo hands along the waypoints while the finger drags, and announces the end
 * through OnShampooDone. Enabling the object resets the run but keeps input locked through
 * isShampooDone until OnHandsIn opens it. From then on each drag event goes through OnDragged to
 * StepAlongPath, which advances cursor_position, and PathProgress turns that position into the
 * bar's fill. At the last waypoint input locks again, and update carries the hands out once
 * moveHandsOut is set.
 */
#include "steps/WashingHands.h"

#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "services/InputManager.h"
#include "shared/TimedEventPopup.h"
#include "steps/ShampooHandler.h"
#include "steps/StepMotion.h"
#include "steps/WashingStep.h"

namespace tressel {

Event<> WashingHands::OnShampooDone;

// Taken once, before a run moves the hands; onEnable returns them here, and PathProgress measures
// the first leg from it.
void WashingHands::awake() { startPos = gameObject()->position(); }

// The step is taken from the first frame and kept, so the path takes the same number of drag
// frames whatever later frames last.
void WashingHands::start() { step = movement_speed / 130.0f * Time::deltaTime(); }

void WashingHands::onEnable() {
    // Clearing first keeps a repeated enable from leaving two sets of handlers, which would move
    // the hands twice per drag event.
    mDragSubscriptions.clear();
    mDragSubscriptions.add(InputManager::MouseDragStarted.add([this](Vec2) { OnDragStarted(); }));
    mDragSubscriptions.add(InputManager::MouseDragged.add([this](Vec2) { OnDragged(); }));
    mDragSubscriptions.add(InputManager::MouseDragEnded.add([this](Vec2) { OnDragEnded(); }));
    isShampooDone = true;
    moveHandsOut = false;
    dragInitiated = false;
    cursor_position = 0;
    gameObject()->setPosition(startPos);
    // The bar is the scene's and outlives a customer: each one's shampoo starts empty.
    if (progressBar) progressBar->fillAmount = 0;
    if (handCollider) handCollider->setEnabled(false);
    if (foam_particleSys) {
        foam_particleSys->stop();
        setShown(foam_particleSys->gameObject(), true);
        foam_particleSys->rateOverDistance = 1200;
    }
}

void WashingHands::onDisable() { mDragSubscriptions.clear(); }

void WashingHands::OnHandsIn() {
    setShown(tutorialHand, true);
    isShampooDone = false;
}

void WashingHands::OnDragStarted() {
    if (TimedEventPopup::isSTEPopupActive || isShampooDone) return;
    if (foam_particleSys) foam_particleSys->play();
    if (tutorialHand) {
        if (auto* a = tutorialHand->getComponent<Animator>()) a->SetBool("fadeOut", true);
        setShown(tutorialHand, false);
    }
    // The hands touch the foam patches only while the finger is on them.
    if (handCollider) handCollider->setEnabled(true);
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
    dragInitiated = true;
}

void WashingHands::OnDragged() {
    // dragInitiated is set only by an accepted start, so a finger that was already down when input
    // opened has to be lifted and put down again.
    if (TimedEventPopup::isSTEPopupActive || isShampooDone || !dragInitiated) return;
    StepAlongPath();
    // The shampoo ends exactly at the path's end, so the bar shows the path behind the hands: the
    // foam it leaves depends on the path's length and filled a bar of fixed size two thirds in.
    if (progressBar) progressBar->fillAmount = PathProgress();
    // The flag keeps the vibration from being started again on every drag event.
    if (hapticsManager && !hapticsManager->isVibrating) {
        hapticsManager->isVibrating = true;
        hapticsManager->VibrateStart();
    }
}

void WashingHands::StepAlongPath() {
    const int count = static_cast<int>(positions.size());
    if (cursor_position < count) {
        GameObject* self = gameObject();
        const GameObject* target = positions[static_cast<std::size_t>(cursor_position)];
        if (target) {
            // With a movement_speed of 130 and a first frame of 0.02 s, step is 0.02: the hands
            // move 0.02 units per drag event and turn a fifth of the remaining way.
            self->setPosition(motion::moveTowards(self->position(), target->position(), step));
            self->setRotation(motion::nlerp(self->rotation(), target->rotation(), clamp01(10.0f * step)));
        }
        // An empty waypoint slot counts as reached, so it costs one drag event instead of stopping
        // the run.
        if (!target || (target->position() - self->position()).length() < 0.001f) {
            // The partial turns only approach the target rotation, so it is set exactly on
            // arrival.
            if (target) self->setRotation(target->rotation());
            ++cursor_position;
            if (foam_particleSys) {
                // The foam widens along the way: reaching the first waypoint gives 0.3, the second
                // and third 0.4, the fourth and fifth 0.5, and later ones 0.6.
                const float s = cursor_position < 2 ? 0.3f : cursor_position < 4 ? 0.4f : cursor_position < 6 ? 0.5f : 0.6f;
                foam_particleSys->shapeScale = {s, 0.1f, 0.05f};
            }
        }
    }
    // Checked after the move, so the drag event that reaches the last waypoint also finishes the
    // shampoo. An empty path finishes on the first one.
    if (cursor_position >= count) {
        isShampooDone = true;
        Release();
        OnShampooDone.raise();
        invoke(0.1f, [this] {
            // Foam is emitted by distance covered, so the rate has to drop to 0 before the flight
            // out or the hands would trail foam off the hair.
            if (foam_particleSys) foam_particleSys->rateOverDistance = 0;
            moveHandsOut = true;
        });
        if (_washingStep && foam_particleSys) _washingStep->TotalFoamParticles = static_cast<float>(foam_particleSys->particleCount());
    }
    SetMassage(true);
}

// Adds up the legs still ahead and compares them with the whole path. With the start at 0,
// waypoints at 1 and 3 and the hands at 2 heading for the second, 1 of 3 units remains and the
// result is about 0.67.
float WashingHands::PathProgress() const {
    const Vec3 at = gameObject()->position();
    float total = 0, remaining = 0;
    Vec3 from = startPos;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const GameObject* p = positions[i];
        if (!p) continue;
        const float leg = (p->position() - from).length();
        total += leg;
        if (static_cast<int>(i) == cursor_position) remaining += (p->position() - at).length();
        else if (static_cast<int>(i) > cursor_position) remaining += leg;
        from = p->position();
    }
    // A finished path, or one without any length, counts as full; this also avoids dividing by
    // zero.
    if (cursor_position >= static_cast<int>(positions.size()) || !(total > 0)) return 1.0f;
    return clamp01(1.0f - remaining / total);
}

void WashingHands::update() {
    if (!moveHandsOut) return;
    GameObject* self = gameObject();
    // Without outPos the target is the hands' own position, so the flight ends in the same frame.
    const Vec3 to = outPos ? outPos->position() : self->position();
    self->setPosition(motion::moveTowards(self->position(), to, 10.0f * step));
    if ((to - self->position()).length() < 0.001f) moveHandsOut = false;
}

void WashingHands::OnDragEnded() {
    if (TimedEventPopup::isSTEPopupActive) return;
    Release();
}

void WashingHands::Release() {
    dragInitiated = false;
    SetMassage(false);
    if (handCollider) handCollider->setEnabled(false);
    if (AudioController::instance) AudioController::instance->StopAudio();
}

void WashingHands::SetMassage(bool on) {
    for (Animator* a : {finger1, finger2})
        if (a) a->SetBool("massage", on);
}

void WashingHands::onTriggerEnter(Collider& other) {
    ShampooHandler* patch = other.gameObject() ? other.gameObject()->getComponent<ShampooHandler>() : nullptr;
    if (!patch || patch->foamActivated) return;
    // Set before the renderer is looked up, so a patch is handled once even if it has none.
    patch->foamActivated = true;
    if (Renderer* r = patch->getComponent<Renderer>())
        if (MaterialPtr own = r->material()) own->setInt("_FlowBool", 1);
}

} // namespace tressel
