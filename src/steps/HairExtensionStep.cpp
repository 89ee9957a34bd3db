/*
 * Swaps the customer's hair for a chosen extension and then ends the phase without a further
 * press. StartPlacement runs one timed sequence from the magic hands to MoveToNextStep, which
 * finishes directly or after an interstitial, while Skip goes straight to Finish. mPlacing and
 * mFinished, cleared on each enable, keep a showing to one placement and one end.
 */
#include "steps/HairExtensionStep.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "shared/PhaseController.h"
#include "steps/StraightHair.h"

namespace tressel {

void HairExtensionStep::onEnable() {
    ++mShowing;
    mPlacing = mFinished = false;
    setShown(particleEffect, false);
    setShown(magicalHands, false);
    // Null without a controller; the extensions then keep the material they have.
    const MaterialPtr finalColour = mPlayPhasesControl ? StraightStrandMaterial(*mPlayPhasesControl, 0) : nullptr;
    if (extensionHolder) {
        for (GameObject* c : extensionHolder->children()) {
            c->setActive(false);
            // Each extension wears its own copy of the hair's final colour.
            if (auto* r = c->getComponentInChildren<Renderer>(true); r && finalColour)
                r->setMaterial(Material::instanceOf(*finalColour));
        }
    }
    for (int i = 0; i < 3; ++i) setShown(objectAt(endMessages, i), false);
}

bool HairExtensionStep::StartPlacement(int index) {
    // The checks come before any change, so a refused index leaves the customer's hair as it was.
    if (Busy() || !extensionHolder || index < 0 || static_cast<std::size_t>(index) >= extensionHolder->childCount())
        return false;
    mPlacing = true;
    setShown(magicalHands, true);
    // Counted from the start, the sparkle comes at 1 second, the swap at 1.1, praise at 2.1 and
    // the end of the step at 5.1.
    sequence()
        .wait(1.0f)
        .then([this] { setShown(particleEffect, true); })
        .wait(0.1f)
        .then([this, index] {
            for (GameObject* c : extensionHolder->children()) c->setActive(false);
            extensionHolder->child(static_cast<std::size_t>(index))->setActive(true);
            if (mPlayPhasesControl) {
                mPlayPhasesControl->SELECTED_EXTENSION = index;
                setShown(mPlayPhasesControl->CURR_HAIR.get(), false);
            }
            if (hapticsManager) hapticsManager->PlayHardImpact();
            if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
        })
        .wait(1.0f)
        .then([this] { setShown(objectAt(endMessages, Random::range(0, 3)), true); })
        .wait(3.0f)
        .then([this] { MoveToNextStep(); })
        .start();
    return true;
}

void HairExtensionStep::MoveToNextStep() {
    if (mFinished) return;
    // Set before the advertisement is requested, so Busy() holds and Skip does nothing while the
    // answer is pending.
    mFinished = true;
    const Progress& p = Progress::Instance();
    if (p.IS_VIP_LEVEL() || p.CurrentLevel() < 2) {
        Finish();
        return;
    }
    Services::ads().ShowInterstitial("postHairStyle", [self = Ref<HairExtensionStep>(this), showing = mShowing] {
        // An answer counts only for the showing that asked and while the step is active; otherwise
        // it could end the next customer's phase.
        if (HairExtensionStep* s = self.get(); s && s->mShowing == showing && s->gameObject()->activeInHierarchy())
            s->Finish();
    });
}

void HairExtensionStep::Skip() {
    if (Busy()) return;
    mFinished = true;
    Finish();
}

// Has no guard of its own: both callers check and set mFinished first.
void HairExtensionStep::Finish() {
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

} // namespace tressel
