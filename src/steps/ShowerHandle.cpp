/*
 * Moves the shower handle by drags and decides when the foam is gone. Drag events only add to
 * _currentPosition and switch the spray; update then holds that position to its bounds, derives
 * the height and applies it. Once OnDragged finds little enough foam it sets showerEnded, after
 * which drags are ignored and update lowers the water and sends the handle out. The drag listeners
 * live from onEnable to onDisable.
 */
#include "steps/ShowerHandle.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "services/InputManager.h"
#include "shared/TimedEventPopup.h"
#include "steps/StepMotion.h"
#include "steps/WashingStep.h"

namespace tressel {

namespace {

// Pinned within the overshoot, then drawn back towards the nearer bound.
float settle(float v, Vec2 bounds, float pull) {
    // With bounds -1 to 1 and an overshoot of 0.3, a value of 2 is first pinned to 1.3; a pull of
    // 0.05 then takes off 0.05 of the 0.3 excess, giving 1.285.
    const float lo = bounds.x - ShowerHandle::_overshootAmount;
    const float hi = bounds.y + ShowerHandle::_overshootAmount;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    if (v < bounds.x) v += (bounds.x - v) * pull;
    else if (v > bounds.y) v -= (v - bounds.y) * pull;
    return v;
}

} // namespace

void ShowerHandle::awake() { _transformCached = gameObject(); }

void ShowerHandle::onEnable() {
    if (waterBasin && waterStartPos) waterBasin->setPosition(waterStartPos->position());
    // Cleared before adding, so that enabling again cannot leave two sets of listeners that would
    // move the handle twice per drag.
    mDragSubscriptions.clear();
    mDragSubscriptions.add(InputManager::MouseDragStarted.add([this](Vec2) { OnDragStarted(); }));
    mDragSubscriptions.add(InputManager::MouseDragged.add([this](Vec2 d) { OnDragged(d); }));
    mDragSubscriptions.add(InputManager::MouseDragEnded.add([this](Vec2) { OnDragEnded(); }));
    _currentPosition = {0, 0, 0};
    if (progressBar) progressBar->fillAmount = 0;
    showerEnded = false;
    dragInitiated = false;
    if (foam_particleSys) setShown(foam_particleSys->gameObject(), true);
    invoke(1.0f, [this] { setShown(tutorialLoop, true); });
}

void ShowerHandle::onDisable() { mDragSubscriptions.clear(); }

void ShowerHandle::OnDragStarted() {
    if (TimedEventPopup::isSTEPopupActive || showerEnded) return;
    if (Animator* a = tutorialLoop ? tutorialLoop->getComponent<Animator>() : nullptr) a->SetBool("fadeOut", true);
    if (particleSys_shower) particleSys_shower->play();
    setShown(particle_collider, true);
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
    dragInitiated = true;
}

void ShowerHandle::OnDragged(Vec2 delta) {
    if (TimedEventPopup::isSTEPopupActive || !dragInitiated || showerEnded) return;
    // Without a foam system the count is 0, so the first drag ends the shower at once.
    const int n = foam_particleSys ? foam_particleSys->particleCount() : 0;
    if (n < kFoamLeftWhenDone) {
        showerEnded = true;
        if (washingStep) washingStep->OnShowerDone();
        Release();
        if (foam_particleSys) setShown(foam_particleSys->gameObject(), false);
    }
    // The drag is turned by -15 first; its horizontal part then moves the handle along x and its
    // vertical part along z, since y is reserved for the height worked out in update.
    const Vec3 r = Quat::euler({0, 0, -15.0f}).rotate({delta.x, delta.y, 0});
    _currentPosition.x += _sensitivity * r.x;
    _currentPosition.z += _sensitivity * r.y;
    if (hapticsManager && !hapticsManager->isVibrating) {
        hapticsManager->isVibrating = true;
        hapticsManager->VibrateStart();
    }
    const int left = foam_particleSys ? foam_particleSys->particleCount() : 0;
    const float total = _washingStep ? _washingStep->TotalFoamParticles : 0.0f;
    // With a total of 1000 and 635 particles left, the fill is 1 - 500 / 1000 = 0.5. The total
    // comes from _washingStep while the end is reported to washingStep, so both fields have to be
    // set. A total of 0 leaves the bar alone instead of dividing by it.
    if (progressBar && total > 0) progressBar->fillAmount = 1.0f - (static_cast<float>(left) - 135.0f) / total;
    // The water rises a fixed step per drag event, not over time, and stops at the height of
    // waterEndPos; x and z are kept.
    if (waterBasin && waterEndPos && waterBasin->position().y < waterEndPos->position().y) {
        Vec3 p = waterBasin->position();
        p.y += 0.0005f;
        waterBasin->setPosition(p);
    }
}

void ShowerHandle::OnDragEnded() {
    if (TimedEventPopup::isSTEPopupActive) return;
    Release();
}

// Used both when the finger lifts and when the shower ends under it. Clearing dragInitiated makes
// later drag events wait for a new start.
void ShowerHandle::Release() {
    dragInitiated = false;
    if (particleSys_shower) particleSys_shower->stop();
    setShown(particle_collider, false);
    if (AudioController::instance) AudioController::instance->StopAudio();
}

void ShowerHandle::update() {
    if (_finished) return;
    // At 0.02 seconds a frame this is 0.06 of the excess. The clamp to 1 keeps a very long frame
    // from throwing the handle past the bound it is drawn to.
    const float pull = clamp01(_dumpedSpeed * Time::deltaTime());
    _currentPosition.x = settle(_currentPosition.x, _horizontalBounds, pull);
    _currentPosition.z = settle(_currentPosition.z, _verticalBounds, pull);
    // The handle sinks as z grows: with vertical bounds 0 to 4 and z at 1 it is a quarter of 2.5,
    // or 0.625, below _baseHeight. Equal bounds would divide by zero, so the base height is used
    // as it is.
    const float span = _verticalBounds.y - _verticalBounds.x;
    _currentPosition.y =
        span == 0 ? _baseHeight : _baseHeight - _moveDownAmount * clamp01((_currentPosition.z - _verticalBounds.x) / span);
    _transformCached->setLocalPosition(_currentPosition);
    if (!showerEnded) return;
    if (waterBasin && waterStartPos && waterBasin->position().y >= waterStartPos->position().y) {
        Vec3 p = waterBasin->position();
        p.y -= 0.001f;
        waterBasin->setPosition(p);
    }
    if (outPos) _transformCached->setPosition(motion::moveTowards(_transformCached->position(), outPos->position(), 10.0f));
}

} // namespace tressel
