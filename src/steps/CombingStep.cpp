/*
 * Prepares the customer's hair for ironing and later leads to the end of the phase. Enabling shows
 * the straight hair that fits the painting mode and takes a new showing number. OnCombingDone,
 * called by the iron after its second pass, brings up the praise and the Next button, and
 * StepCompleted finishes at once on VIP levels or after an interstitial elsewhere.
 */
#include "steps/CombingStep.h"

#include "hair/HairData.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "services/InputManager.h"
#include "shared/PhaseController.h"

namespace tressel {

void CombingStep::awake() { startPos = gameObject()->position(); }

void CombingStep::onEnable() {
    ++mShowing;
    setShown(glitter, false);
    // The last customer's praise would otherwise still be up over this one's ironing.
    for (GameObject* message : endMessages1) setShown(message, false);
    gameObject()->setPosition(startPos);
    GameObject* hair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR.get() : nullptr;
    HairData* data = hair ? hair->getComponent<HairData>() : nullptr;
    if (!data) return;
    if (InputManager::mInstance && InputManager::mInstance->isFreePainting == 1) {
        // The parent is shown as well, since a child of an inactive parent stays invisible.
        if (data->freePaintStraightning1) setShown(data->freePaintStraightning1->parent(), true);
        setShown(data->freePaintStraightning1, true);
        setShown(data->freePaintStraightning2, true);
        setShown(data->freePaintStraightHair, true);
        setShown(data->_meshToPaint, false);
    } else {
        setShown(data->_meshToStraight, true);
    }
    setShown(data->staticPatchHair, false);
}

void CombingStep::ShowMessages1() {
    // With no messages there is no valid index to draw.
    if (endMessages1.empty()) return;
    setShown(endMessages1[static_cast<std::size_t>(Random::range(0, static_cast<int>(endMessages1.size())))], true);
}

void CombingStep::OnCombingDone() {
    // Glitter shows at once, praise after 0.3 seconds and Next after 1.3.
    sequence()
        .then([this] { setShown(glitter, true); })
        .wait(0.3f)
        .then([this] { ShowMessages1(); })
        .wait(1.0f)
        .then([this] { setShown(nextBtn, true); })
        .start();
}

void CombingStep::StepCompleted() {
    // Hidden first, so Next cannot be pressed again while the advertisement is pending.
    setShown(nextBtn, false);
    if (Progress::Instance().IS_VIP_LEVEL()) {
        if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
        return;
    }
    ShowInterstitial();
}

void CombingStep::ShowInterstitial() {
    // The callback keeps the number of the showing that asked, while mShowing moves on with each
    // enable; the Ref covers a step destroyed in the meantime.
    Services::ads().ShowInterstitial("postCombing", [self = Ref<CombingStep>(this), showing = mShowing] {
        if (CombingStep* s = self.get()) s->AdFinished(showing);
    });
}

void CombingStep::AdFinished(std::uint64_t showing) {
    // The answer may come after the customer was abandoned, even once the next one is in: then it
    // ends nothing.
    if (showing != mShowing || !gameObject()->activeInHierarchy()) return;
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

} // namespace tressel
