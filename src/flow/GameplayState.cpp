/*
 * Runs a level through an inner two-state machine, play phases and then reward phases, and saves
 * progress between the two. The end of the phases moves the level on, clears the VIP flags and
 * records the coins owed. The end of the rewards decides whether a VIP level follows and which
 * outer state to enter. wasVipLevel carries the kind of level from the first handler to the
 * second, because IS_VIP_LEVEL is already cleared by then.
 */
#include "flow/GameplayState.h"

#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "progression/Config.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/ScoringUi.h"
#include "shared/RewardAdsChecker.h"

namespace tressel {

void GameplayState::awake() {
    mGameFlow = getComponent<GameFlow>();
    mStateMachine.emplace(std::initializer_list<std::pair<PlayState, State*>>{
        {PlayState::PlayPhases, mPlayPhasesControl},
        {PlayState::RewardPhases, mRewardPhasesControl},
    });
    if (mPlayPhasesControl) {
        listen(mPlayPhasesControl->OnAllPhasesComplete, [this] { OnGameplayComplete(); });
        listen(mPlayPhasesControl->OnGameplayCanceled, [this] { OnGameplayCanceled(); });
    }
    if (mRewardPhasesControl) listen(mRewardPhasesControl->OnRewardsComplete, [this] { OnRewardsComplete(); });
    // Starts from the saved milestone, so only one reached during this run leads to the salon.
    lastMilstone = Progress::Instance().CurrentMilestone();
}

// The inner machine is never reset: this leaves whatever the last level left current.
void GameplayState::OnEnter() { mStateMachine->SwitchState(PlayState::PlayPhases); }

bool GameplayState::OnBackButtonPressed() {
    State* s = mStateMachine ? mStateMachine->GetCurrentState() : nullptr;
    return s ? s->OnBackButtonPressed() : false;
}

void GameplayState::OnGameplayComplete() {
    // The first reward phase is entered before the level values change; the later ones see them changed.
    mStateMachine->SwitchState(PlayState::RewardPhases);
    Progress& p = Progress::Instance();
    if (p.IS_VIP_LEVEL()) {
        Services::analytics().LogCustomEvent(
            "vipLevelCompleted", {{"vipLevelID", p.CurrentVipLevel()}, {"lastMissionID", p.CurrentLevel() - 1}});
        p.SetCurrentLevel(p.CurrentLevel());
        p.SetIS_VIP_LEVEL(false);
        p.SetIS_VIP_SPAWNED(false);
        // Stays on through the rewards; OnRewardsComplete clears it, or the hub's set-up does
        // after a restart.
        p.SetIS_VIP_PROGRESS(true);
        wasVipLevel = true;
    } else {
        p.SetCurrentLevel(ProgressUtils::AddSaturating(p.CurrentLevel(), 1));
        Services::analytics().ProgressionLevelUp(p.CurrentLevel());
        Services::analytics().ProgressionMissionCompleted();
    }
    // The hub brings in a customer only when the last spawn level is below the current one. Back
    // at level 1, the old high number would block arrivals, hence -1.
    if (p.CurrentLevel() > Config::TOTAL_LEVELS) {
        p.SetCurrentLevel(1);
        p.SetLastLevelOfCharacterSpawn(-1);
        p.SetLevelMultiplier(ProgressUtils::AddSaturating(p.LevelMultiplier(), 1));
    }
    // In the same commit as the raised level: a run ended before the scoring screen's coins have
    // flown pays them at its next start.
    p.OweScoreCoins(ScoringUi::LevelCoins(p, mPlayPhasesControl ? mPlayPhasesControl->starRatingCounter : 0));
}

void GameplayState::OnGameplayCanceled() {
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
}

void GameplayState::OnRewardsComplete() {
    Progress& p = Progress::Instance();
    if (wasVipLevel) p.SetIS_VIP_PROGRESS(false);
    const int rem = p.CurrentLevel() % 10;
    // The level has already moved on here: finishing level 12 gives 13, remainder 3, so a VIP may
    // follow. A finished VIP leaves the level at 13, and without the wasVipLevel test it would
    // grant another at once.
    if (!wasVipLevel && (rem == 3 || rem == 7) && RewardAdsChecker::_isRewardReady) {
        p.SetCurrentVipLevel(ProgressUtils::AddSaturating(p.CurrentVipLevel(), 1));
        p.SetIS_VIP_LEVEL(true);
        p.SetIS_VIP_SPAWNED(false);
    }
    wasVipLevel = false;
    if (lastMilstone < p.CurrentMilestone()) {
        FadeInEffect();
        lastMilstone = p.CurrentMilestone();
        if (mGameFlow) mGameFlow->_SwitchState(GameState::Salon);
    } else {
        if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
    }
    Resources::unloadUnusedAssets();
}

void GameplayState::FadeInEffect() {
    if (fadeIn) fadeIn->setActive(true);
}

} // namespace tressel
