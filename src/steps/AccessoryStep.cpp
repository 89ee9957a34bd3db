/*
 * Runs one showing of the accessory phase, from the pick to a single report that the phase is
 * over. PickAccessory activates a child of the holder, OnAccessoryPlaced times the praise and the
 * Next button, and StepCompleted ends the phase directly or through an interstitial. Each enable
 * takes a new showing number, which the advertisement callback carries back for comparison.
 */
#include "steps/AccessoryStep.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "shared/PhaseController.h"

#include <charconv>

namespace tressel {

// The end check refuses trailing text: with limit 10, "7" gives 7, while "7a", "-1", "10" and an
// empty text give -1.
int ParseChoiceIndex(const std::string& text, int limit) {
    int value = -1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || value < 0 || value >= limit) return -1;
    return value;
}

void AccessoryStep::onEnable() {
    ++mShowing;
    mFinished = false;
    if (accessoryHolder)
        for (GameObject* c : accessoryHolder->children()) c->setActive(false);
    for (std::size_t i = 0; i < endMessages.size() && i < 3; ++i) setShown(endMessages[i], false);
    setShown(tutorialHand, false);
    // A Next button left up by an abandoned customer would end the next one's phase unchosen.
    setShown(nextBtn, false);
}

void AccessoryStep::PickAccessory(const std::string& txt_id) {
    // Without a holder the count is 0, so every text is refused and child() is never reached.
    const int count = accessoryHolder ? static_cast<int>(accessoryHolder->childCount()) : 0;
    const int index = ParseChoiceIndex(txt_id, count);
    if (index < 0) return;
    accessoryHolder->child(static_cast<std::size_t>(index))->setActive(true);
    if (mPlayPhasesControl) mPlayPhasesControl->SELECTED_ACCESSORY = index;
    setShown(tutorialHand, true);
}

void AccessoryStep::OnAccessoryPlaced() {
    if (hapticsManager) hapticsManager->PlayHardImpact();
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
    sequence()
        .wait(1.0f)
        .then([this] {
            // A draw past the end of a short list shows no praise, for example 2 with two
            // messages.
            const int i = Random::range(0, 3);
            if (static_cast<std::size_t>(i) < endMessages.size()) setShown(endMessages[static_cast<std::size_t>(i)], true);
        })
        .wait(1.0f)
        .then([this] { setShown(nextBtn, true); })
        .start();
    setShown(tutorialHand, false);
}

void AccessoryStep::StepCompleted() {
    setShown(nextBtn, false);
    if (mFinished) return;
    const Progress& p = Progress::Instance();
    if (p.IS_VIP_LEVEL() || p.CurrentLevel() < 2)
        Finish();
    else
        ShowInterstitial();
}

void AccessoryStep::ShowInterstitial() {
    // The step may be destroyed or shown again before the answer comes, hence the Ref and the
    // showing number instead of a bare pointer.
    Services::ads().ShowInterstitial("postAccessory", [self = Ref<AccessoryStep>(this), showing = mShowing] {
        if (AccessoryStep* s = self.get()) s->AdFinished(showing);
    });
}

void AccessoryStep::AdFinished(std::uint64_t showing) {
    // The answer may come after the phase was left: then it ends nothing.
    if (showing == mShowing && gameObject()->activeInHierarchy()) Finish();
}

void AccessoryStep::Finish() {
    // One end per showing: a second Next or a late advertisement must not end the next phase.
    if (mFinished) return;
    // Set before the call, so a nested call back into Finish finds the phase already ended.
    mFinished = true;
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

} // namespace tressel
