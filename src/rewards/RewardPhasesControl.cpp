/*
 * Steps through the reward phases after a customer. OnEnter starts at the first phase, and each
 * completion moves the cursor and switches the state machine, until the last one hides the screen
 * and raises OnRewardsComplete. A phase may end directly or after an interstitial; both ways lead
 * through _OnPhaseComplete. awake must run before OnEnter, since it builds the state machine.
 */
#include "rewards/RewardPhasesControl.h"

#include "platform/GameObject.h"
#include "platform/Services.h"
#include "rewards/RewardStates.h"
#include "services/AudioController.h"

namespace tressel {

std::string_view EnumName(RewardPhase p) {
    switch (p) {
    case RewardPhase::Celebration: return "Celebration";
    case RewardPhase::Scoring: return "Scoring";
    case RewardPhase::ItemUnlock: return "ItemUnlock";
    case RewardPhase::ToolsUnlock: return "ToolsUnlock";
    case RewardPhase::FreePaintUnlock: return "FreePaintUnlock";
    case RewardPhase::TipJar: return "TipJar";
    }
    return "";
}

void RewardPhasesControl::awake() {
    // The states are looked up as components of this same object, one for each entry in PHASES.
    mRewardPhasesStateMachine.emplace(std::initializer_list<std::pair<RewardPhase, State*>>{
        {RewardPhase::Celebration, getComponent<CelebrationState>()},
        {RewardPhase::Scoring, getComponent<ScoringState>()},
        {RewardPhase::ItemUnlock, getComponent<ItemUnlockState>()},
        {RewardPhase::ToolsUnlock, getComponent<ToolUnlockState>()},
        {RewardPhase::FreePaintUnlock, getComponent<FreePaintUnlockState>()},
        {RewardPhase::TipJar, getComponent<TipJarState>()},
    });
    if (mRewardUi) mRewardUi->setActive(false);
}

void RewardPhasesControl::OnEnter() {
    if (mRewardUi) mRewardUi->setActive(true);
    mPhaseCursor = 0;
    // Drops any request left over from the previous run, so its late answer cannot end a phase of
    // this one.
    mPendingInterstitial = 0;
    mRewardPhasesStateMachine->SwitchState(PHASES[0]);
    if (AudioController::instance) AudioController::instance->PlayAudio2(audio_levelComplete);
}

void RewardPhasesControl::_OnPhaseComplete() {
    // A late second completion (a control pressed twice) must not run past the end.
    if (mPhaseCursor >= static_cast<int>(PHASES.size())) return;
    // The phase is over however it ended: an interstitial still on its way no longer ends anything.
    mPendingInterstitial = 0;
    // Moved before the switch, so a completion that arrives while the next state is being entered
    // counts from the new phase. From cursor 4 it goes to 5 and shows TipJar; from 5 it goes to 6,
    // which ends the sequence.
    ++mPhaseCursor;
    if (mPhaseCursor < static_cast<int>(PHASES.size())) {
        mRewardPhasesStateMachine->SwitchState(PHASES[static_cast<std::size_t>(mPhaseCursor)]);
        return;
    }
    if (mRewardUi) mRewardUi->setActive(false);
    // Reset comes before the event, so listeners find the sequence already over and may start it
    // again.
    mRewardPhasesStateMachine->Reset();
    OnRewardsComplete.raise();
}

void RewardPhasesControl::_OnPhaseCompleteNew() { CompleteAfterInterstitial("phaseComplete"); }

void RewardPhasesControl::ShowPostLevelInterstitial() { CompleteAfterInterstitial("postLevel"); }

// Ends the current phase once the advertisement answers. Nothing is asked for between customers or
// while an earlier request is pending.
void RewardPhasesControl::CompleteAfterInterstitial(const char* location) {
    if (!CurrentPhase() || mPendingInterstitial != 0) return;
    // Stored before the call, so an answer given at once also matches. Numbers start at 1, leaving
    // 0 to mean none, and the counter is not reset between customers, so an old answer cannot
    // match a newer request.
    const std::uint64_t request = mPendingInterstitial = ++mInterstitialRequests;
    // The advertisement answers seconds later; the scene may be gone by then.
    Services::ads().ShowInterstitial(location, [self = Ref<RewardPhasesControl>(this), request] {
        RewardPhasesControl* control = self.get();
        // If request 3 is pending when the phase is ended directly, the pending number becomes 0
        // and the answer to 3 is dropped here.
        if (!control || control->mPendingInterstitial != request) return;
        // Cleared first, so the next phase can ask for its own interstitial.
        control->mPendingInterstitial = 0;
        control->_OnPhaseComplete();
    });
}

std::optional<RewardPhase> RewardPhasesControl::CurrentPhase() const {
    // Before awake, before the first entry and after the final Reset there is no current state.
    // The cursor alone cannot tell, as it starts at 0, a valid index.
    if (!mRewardPhasesStateMachine || !mRewardPhasesStateMachine->GetCurrentState()) return std::nullopt;
    if (mPhaseCursor < 0 || mPhaseCursor >= static_cast<int>(PHASES.size())) return std::nullopt;
    return PHASES[static_cast<std::size_t>(mPhaseCursor)];
}

} // namespace tressel
