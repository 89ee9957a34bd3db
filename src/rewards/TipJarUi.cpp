/*
 * Fills the day-complete screen when it is enabled and offers a rewarded advertisement for extra
 * coins. OnRewarded adds the coins to the currency at once, so the flight queued by SpawnCoins is
 * only for show and losing it costs the player nothing. The flight's last step ends the phase
 * after one more second, and isRewardClaimed carries that decision from the reward to the flight's
 * end.
 */
#include "rewards/TipJarUi.h"

#include "localization/FormatText.h"
#include "localization/LocalizationKeys.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "progression/Economy.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/RewardScreenHelpers.h"
#include "services/AudioController.h"
#include "shared/RewardAdsChecker.h"

namespace tressel {

void TipJarUi::onEnable() {
    speed = 120;
    setShown(coin_panel, true);
    winAmount = Economy::current().tipJarAdCoins;
    RewardScreen::SetText(txt_coins, std::to_string(winAmount));
    const Progress& p = Progress::Instance();
    // The day of the level just finished, counted over passes.
    const int day = ProgressUtils::GetMilestoneFromLevel(
        ProgressUtils::AddSaturating(ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier()), -1));
    // CurrentLevel already names the next level, hence the minus 1 in the day that is put into the
    // localized pattern.
    RewardScreen::SetText(txt_dayNumber, FormatText(RewardScreen::Localized(LocalizationKeys::DayComplete), day));
    const bool ready = RewardAdsChecker::_isRewardReady;
    RewardScreen::SetUsable(btn_watchAd, ready);
    // A day before may have stopped it when its advertisement paid.
    RewardScreen::SetAnimationBool(btn_watchAd, "stopShake", false);
    SendAnalyticsEvent("rvImpression", ready ? 1 : 0);
    setShown(btn_skip, false);
    sequence().wait(kSkipDelaySeconds).then([this] { setShown(btn_skip, true); }).start();
}

void TipJarUi::WatchAd() {
    SendAnalyticsEvent("rvClicked", 1);
    Services::ads().ShowRewarded(kLocation, [self = Ref<TipJarUi>(this)](bool rewarded) {
        if (TipJarUi* ui = self.get(); ui && rewarded) ui->OnRewarded();
    });
}

void TipJarUi::OnRewarded() {
    RewardScreen::SetUsable(btn_watchAd, false);
    RewardScreen::SetAnimationBool(btn_watchAd, "stopShake", true);
    // Must be set before the flight's last step runs, or the phase would not end by itself.
    isRewardClaimed = true;
    RewardScreen::PlayAnimation(coin_panel, "coin_bounce");
    RewardScreen::SetText(txt_coins, std::to_string(winAmount));
    SpawnCoins();
    // Paid when the reward is reported, before the coins fly.
    Progress::Instance().SetCurrency(ProgressUtils::AddSaturating(Progress::Instance().Currency(), winAmount));
    SendAnalyticsEvent("rvWatched", 2);
}

void TipJarUi::SpawnCoins() {
    startTime = Time::time();
    SequenceBuilder seq = sequence();
    seq.wait(0.5f).then([this] {
        if (AudioController::instance) AudioController::instance->PlayAudio(aud_coins);
        // Fixed before the first pair of this flight spawns. startTime was taken half a second
        // earlier, so with a path of 600 and speed 120 that pair starts at t = 0.5 x 120 / 600 =
        // 0.1.
        journeyLength = coinsSpawnPos && coinTargetPosition
                            ? (coinTargetPosition->position() - coinsSpawnPos->position()).length()
                            : 0.0f;
    });
    for (int i = 0; i < 10; ++i)
        seq.then([this] {
               if (pf_coin) RewardScreen::SpawnCoinPair(gameObject()->engine(), *pf_coin, gameObject(), coinsSpawnPos, moving_coins);
           })
            .wait(0.1f);
    seq.then([this] {
        if (!isRewardClaimed) return;
        // Cleared before the delayed step is queued, so one reward does not end the phase twice.
        isRewardClaimed = false;
        sequence().wait(1.0f).then([this] {
            if (_rewardPhasesControl) _rewardPhasesControl->_OnPhaseComplete();
        }).start();
    });
    seq.start();
}

void TipJarUi::fixedUpdate() {
    RewardScreen::MoveCoins(gameObject()->engine(), moving_coins, coinTargetPosition, startTime, speed, journeyLength,
                            vibration);
    RewardScreen::TurnRays(rays1, rays2);
}

void TipJarUi::SendAnalyticsEvent(const std::string& eventName, int adReady) {
    RewardScreen::LogAdEvent(eventName, adReady, kLocation);
}

} // namespace tressel
