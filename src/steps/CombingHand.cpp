/*
 * Turns finger drags into two ironing passes and reports the end of the second to CombingStep.
 * While a press is held, OnDragged slides the iron and IronHair turns its height into progress,
 * which drives the clip value of the strands. Once progress drops below PassThreshold, ironing is
 * locked and NextStep runs a second later. After the first pass update() carries the iron along
 * nextPosStartPoint and unlocks ironing; after the second the step is told.
 */
#include "steps/CombingHand.h"

#include "hair/HairData.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"
#include "progression/Progress.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "services/InputManager.h"
#include "shared/PhaseController.h"
#include "shared/TimedEventPopup.h"
#include "steps/CombingStep.h"
#include "steps/StepMotion.h"

#include <cmath>

namespace tressel {

namespace {

Renderer* rendererOf(const GameObject* o) { return o ? o->getComponent<Renderer>() : nullptr; }

// Writes to the shared material, so whatever else uses that material is clipped too. A missing
// renderer or material is passed over.
void setClip(Renderer* r, float value) {
    if (MaterialPtr m = r ? r->sharedMaterial() : nullptr) m->setFloat("_clipVertical", value);
}
} // namespace

// The share of the height still left when a pass ends: on a path 2 units high, 0.6 units above
// minY for SC and 0.3 for the other cuts.
float CombingHand::PassThreshold() { return Progress::Instance().CURRENT_HAIRCUT() == HairCut::SC ? 0.3f : 0.15f; }

void CombingHand::awake() {
    step = movement_speed / ironTransitionSpeed * Time::deltaTime();
    startPos = gameObject()->localPosition();
    startRot = gameObject()->localRotation();
}

void CombingHand::onEnable() {
    const std::vector<GameObject*>* path = nullptr;
    switch (Progress::Instance().CURRENT_HAIRCUT()) {
    case HairCut::SC: path = &positionsSC; break;
    case HairCut::UC: path = &positionsUC; break;
    case HairCut::VC: path = &positionsVC; break;
    default: break;
    }
    // Only the heights of the first and last points are used. Without a usable path the earlier
    // values stay; on a fresh object both are 0, which gives the zero length that IronHair counts
    // as ironed.
    if (path && !path->empty() && path->front() && path->back()) {
        maxY = path->front()->position().y;
        minY = path->back()->position().y;
    }
    progress = 1;
    initialLength = std::fabs(maxY - minY);

    mDragSubscriptions.clear();
    mDragSubscriptions.add(InputManager::MouseDragStarted.add([this](Vec2) { OnDragStarted(); }));
    mDragSubscriptions.add(InputManager::MouseDragged.add([this](Vec2) { OnDragged(); }));
    mDragSubscriptions.add(InputManager::MouseDragEnded.add([this](Vec2) { OnDragEnded(); }));

    gameObject()->setLocalPosition(startPos);
    gameObject()->setLocalRotation(startRot);
    cursor_position = 0;
    moveToNextPos = false;
    dragInitiated = false;

    GameObject* hair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR.get() : nullptr;
    HairData* data = hair ? hair->getComponent<HairData>() : nullptr;
    // Free painting has one renderer per pass, and freePaintStraightning2 takes the first.
    // Otherwise six strands are looked up by child index, three for each pass.
    if (InputManager::FreePainting()) {
        ironingHairRenderer1 = data ? rendererOf(data->freePaintStraightning2) : nullptr;
        ironingHairRenderer2 = data ? rendererOf(data->freePaintStraightning1) : nullptr;
    } else {
        for (std::size_t i = 0; i < ironingHairRenderer.size(); ++i)
            ironingHairRenderer[i] = data && data->_meshToPaint ? rendererOf(data->_meshToPaint->child(i)) : nullptr;
    }
    readyForIron = true;
    ironingStepCount = 0;
    setShown(tutorialLoop, true);
}

void CombingHand::onDisable() {
    // The input events are static and go on firing while this component is disabled, so a hidden
    // iron would still answer drags.
    mDragSubscriptions.clear();
    progress = 0;
}

void CombingHand::OnDragStarted() {
    if (TimedEventPopup::isSTEPopupActive) return;
    // OnDragged needs this flag, so a press made while the popup is open moves nothing, even after
    // the popup closes, until a new press.
    dragInitiated = true;
    if (straightnerAnimator) straightnerAnimator->SetBool("press", true);
    setShown(tutorialLoop, false);
    if (particleSystem) particleSystem->play();
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
}

void CombingHand::OnDragged() {
    if (TimedEventPopup::isSTEPopupActive || !readyForIron || !dragInitiated) return;
    if (ironingStepCount == 0 || ironingStepCount == 1) {
        GameObject* self = gameObject();
        const Vec3 down = self->rotation().rotate({-1, 0, 0});
        self->setPosition(self->position() + down * (kSlideSpeed * Time::deltaTime()));
    }
    IronHair();
    if (hapticsManager && !hapticsManager->isVibrating) {
        hapticsManager->isVibrating = true;
        hapticsManager->VibrateStart();
    }
}

void CombingHand::IronHair() {
    // With maxY 3 and minY 1 the length is 2; an iron at height 1.5 gives 0.5 / 2 = 0.25, which
    // ends an SC pass but not one of another cut.
    currentLength = std::fabs(gameObject()->position().y - minY);
    // A path with no height cannot be measured: the pass counts as ironed.
    progress = initialLength > 0 ? currentLength / initialLength : 0.0f;
    const bool firstPass = ironingStepCount == 0;
    if (InputManager::FreePainting()) {
        setClip(firstPass ? ironingHairRenderer1 : ironingHairRenderer2, progress - 0.2f);
    } else {
        for (std::size_t i = firstPass ? 0 : 3, end = i + 3; i < end; ++i) setClip(ironingHairRenderer[i], progress);
    }
    if (progress < PassThreshold()) {
        // Locked before the delay, or further drags would schedule NextStep again. Release also
        // clears dragInitiated, so a finger still held must press anew for the next pass.
        readyForIron = false;
        Release();
        invoke(1.0f, [this] { NextStep(); });
    }
}

void CombingHand::NextStep() {
    progress = 1;
    // readyForIron stays false here; update() sets it when the travel ends. After the second pass
    // nothing sets it until the next enable, so no third pass starts.
    if (ironingStepCount == 0) {
        moveToNextPos = true;
        ironingStepCount = 1;
        return;
    }
    if (ironingStepCount != 1) return;
    ironingStepCount = 2;
    if (combingStep) combingStep->OnCombingDone();
    sequence()
        .wait(1.0f)
        .then([this] {
            if (straightnerAnimator) straightnerAnimator->SetTrigger("moveOut");
        })
        .start();
}

void CombingHand::update() {
    if (!moveToNextPos) return;
    if (cursor_position < 0 || static_cast<std::size_t>(cursor_position) >= nextPosStartPoint.size() ||
        !nextPosStartPoint[static_cast<std::size_t>(cursor_position)]) {
        // No path between the passes: the iron starts the second pass where it is.
        moveToNextPos = false;
        readyForIron = true;
        return;
    }
    GameObject* self = gameObject();
    const GameObject* target = nextPosStartPoint[static_cast<std::size_t>(cursor_position)];
    self->setPosition(motion::moveTowards(self->position(), target->position(), 5.0f * step));
    self->setRotation(motion::nlerp(self->rotation(), target->rotation(), clamp01(500.0f * step)));
    if ((target->position() - self->position()).length() < 0.001f) {
        // Reaching point 0 goes on to point 1, and reaching point 1 ends the travel. With a single
        // point the index becomes 1, and the range check above ends it on the next update.
        if (cursor_position == 1) {
            // The rotation may still lag when the position arrives, so it is set exactly.
            self->setRotation(target->rotation());
            readyForIron = true;
            moveToNextPos = false;
        } else {
            ++cursor_position;
        }
    }
}

void CombingHand::OnDragEnded() {
    if (TimedEventPopup::isSTEPopupActive) return;
    Release();
}

// Runs when the finger lifts and when a pass completes, so it can run twice for one press. The
// tutorial stays hidden until the next enable.
void CombingHand::Release() {
    dragInitiated = false;
    if (straightnerAnimator) straightnerAnimator->SetBool("press", false);
    if (particleSystem) particleSystem->stop();
    if (AudioController::instance) AudioController::instance->StopAudio();
}

} // namespace tressel
