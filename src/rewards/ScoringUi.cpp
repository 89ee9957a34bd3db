/*
 * Runs the scoring screen as timed sequences that start over when the screen is enabled.
 * StartScoringSequence reads the finished level's data up front and queues the progress bar, the
 * stars, the coin amount, the flight and then the controls. SpawnCoins queues the flight and
 * fixedUpdate moves its coins. The flight's last step either pays the level's coins and leaves the
 * phase waiting or, when isRewardClaimed is set, ends the phase and pays the advertisement's
 * coins. winAmount links these parts: it must be set before the counter is written, and OnRewarded
 * replaces it for the second flight.
 */
#include "rewards/ScoringUi.h"

#include "localization/FormatText.h"
#include "localization/LocalizationKeys.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "progression/Economy.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/PlayableVideoAd.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/RewardScreenHelpers.h"
#include "services/AudioController.h"
#include "shared/IsAdAvailable.h"
#include "shared/PhaseController.h"
#include "shared/RewardAdsChecker.h"

#include <cstdint>

namespace tressel {

namespace {

void show(Component* c, bool shown) { setShown(c ? c->gameObject() : nullptr, shown); }

// Reverses the ForceDisable that OnRewarded leaves on a used control, so a later showing can offer
// it again.
void clearAdSeen(GameObject* control) {
    if (auto* a = control ? control->getComponent<IsAdAvailable>() : nullptr) a->ForceEnable();
}

void playClip(const AudioClip* clip) {
    if (AudioController::instance) AudioController::instance->PlayAudio(clip);
}

// Progress shown as a whole percent, cut towards zero.
std::string percent(float f) { return FormatText("{0}%", static_cast<int>(f * 100.0f)); }

} // namespace

int ScoringUi::LevelReward(int currentLevel, int levelMultiplier, bool threeStars) {
    const Economy& e = Economy::current();
    // The product is taken in 64 bits and only then saturated to an int, so a huge running level
    // cannot wrap. With scorePerLevel 5, running level 12 and a three-star bonus of 60, the result
    // is 5 x 12 + 60 = 120.
    return ProgressUtils::AddSaturating(0, std::int64_t{e.scorePerLevel} * ProgressUtils::RunningLevel(currentLevel, levelMultiplier) +
                                               (threeStars ? e.scoreThreeStars : e.scoreTwoStars));
}

int ScoringUi::LevelCoins(const Progress& p, int starRatingCounter) {
    if (p.IS_VIP_PROGRESS()) return ProgressUtils::GetVipLevelReward();
    return LevelReward(p.CurrentLevel(), p.LevelMultiplier(), EarnsThirdStar(p.CurrentLevel(), starRatingCounter));
}

void ScoringUi::onEnable() {
    currencyMultiplier = 1;
    setShown(btn_watchAd, false);
    setShown(btn_skip, false);
    setShown(btn_VipWatchAd, false);
    speed = 120;
    const Progress& p = Progress::Instance();
    const bool vip = p.IS_VIP_PROGRESS();
    setShown(vipPanel, vip);
    setShown(vipBonusIcon, vip);
    setShown(normalPanel, !vip);
    // The slot is toggled rather than the star, so a VIP showing hides the row while ShowStar and
    // DisableAnimation keep control of the stars.
    for (GameObject* star : stars)
        if (star) setShown(star->parent(), !vip);
    StartScoringSequence();
    RewardScreen::SetText(instaLikes, std::to_string(p.GetInstaLikes()));
    clearAdSeen(btn_watchAd);
    clearAdSeen(btn_VipWatchAd);
    for (PlayableVideoAd* bar : {playableAdBtn_normal, playableAdBtn_vip}) {
        if (!bar) continue;
        clearAdSeen(bar->btn_watchAd);
        bar->ActivateBar();
    }
}

void ScoringUi::StartScoringSequence() {
    const Progress& p = Progress::Instance();
    SequenceBuilder seq = sequence();
    if (p.IS_VIP_PROGRESS()) {
        seq.then([this] { winAmount = ProgressUtils::GetVipLevelReward(); });
    } else {
        const UnlockInfo info = p.GetNextUnlockInfo(p.CurrentLevel() - 1);
        if (!info.nextItem.IsStyle() && !info.nextItem.IsColor()) {
            setShown(progress, false);
        } else {
            setShown(progress, true);
            ShowItem();
            // The whole animation is known from the start: one step per value the bar shows.
            const bool sound = p.SoundStatus();
            seq.then([this, sound] {
                if (sound && audio_progress) audio_progress->play();
            });
            const float step = p.CurrentLevel() <= 4 ? 0.05f : 0.02f;
            float f = info.unlockProgressRatio;
            // The value is raised before it is queued, so the bar's first value is one step above
            // the starting ratio and its last may pass the done ratio by up to a step. From 0.50
            // to 0.62 with step 0.05 it queues about 0.55, 0.60 and 0.65. At 1 or more it queues a
            // full bar and stops. The guard bounds the number of queued steps.
            for (int guard = 0; f <= info.unlockDoneProgressRatio && guard < 1000; ++guard) {
                f += step;
                if (f >= 1) {
                    seq.then([this] {
                        RewardScreen::SetText(txt_percentage, "100%");
                        if (progressBar) progressBar->fillAmount = 1;
                    });
                    break;
                }
                seq.then([this, f] {
                    RewardScreen::SetText(txt_percentage, percent(f));
                    if (progressBar) progressBar->fillAmount = f;
                });
                seq.wait(0.05f);
            }
            seq.then([this, sound] {
                if (sound && audio_progress) audio_progress->stop();
            });
        }
        const int credit = _playPhasesControl ? _playPhasesControl->starRatingCounter : 0;
        // With level 2 now starting, a counter of 0 still gives the third star; from level 3 on
        // the counter must be above 0.
        const bool third = EarnsThirdStar(p.CurrentLevel(), credit);
        const int reward = LevelCoins(p, credit);
        seq.then([this] { ShowStar(0); }).wait(0.2f).then([this] { ShowStar(1); });
        if (third) seq.wait(0.2f).then([this] { ShowStar(2); });
        seq.then([this, reward] { winAmount = reward; });
    }
    seq.then([this] {
           RewardScreen::SetText(txt_coins, std::to_string(winAmount));
           setShown(coin_panel, true);
           RewardScreen::PlayAnimation(coin_panel, "coin_bounce");
           // The flight's paying step comes about 1.8 s after this call (0.3 + 0.5 + 10 x 0.1),
           // while the skip control appears after 2.5 s, so skipping comes after the payment.
           SpawnCoins();
       })
        .wait(0.5f)
        .then([this] {
            ShowWatchControls();
            // Asks at levels 2, 5, 15, 25 and so on: for 15, (15 - 1) % 10 is 4.
            if (AsksForRating(Progress::Instance().CurrentLevel())) Services::consent().ShowRateUs();
        })
        .wait(2.0f)
        .then([this] { setShown(btn_skip, true); })
        .start();
}

void ScoringUi::ShowItem() {
    const UnlockInfo info = Progress::Instance().GetNextUnlockInfo(Progress::Instance().CurrentLevel() - 1);
    const Item& item = info.nextItem;
    show(img_style, item.IsStyle());
    // Whatever is not a style is treated as a colour, so the caller must rule out other kinds
    // first, as StartScoringSequence does.
    show(img_color, !item.IsStyle());
    if (item.IsStyle()) {
        const std::string name(EnumName(item.Style()));
        if (img_style) img_style->sprite = Resources::load<Sprite>("Prefab/Hair/_Styles/" + name);
        RewardScreen::SetText(txt_itemName, RewardScreen::Localized(LocalizationKeys::ItemNameKey(item.Style())));
    } else {
        const std::string name(EnumName(item.Color()));
        if (img_color) img_color->sprite = Resources::load<Sprite>("Prefab/Hair/_Colors/" + name);
        RewardScreen::SetText(txt_itemName, RewardScreen::Localized(LocalizationKeys::ItemNameKey(item.Color())));
    }
}

void ScoringUi::ShowStar(std::size_t index) {
    // The index is not checked and must be 0 to 2.
    setShown(stars[index], true);
    if (vibration) vibration->lightImpact();
    playClip(audio_stars);
}

void ScoringUi::ShowWatchControls() {
    show(playableAdBtn_normal, false);
    show(playableAdBtn_vip, false);
    setShown(btn_watchAd, true);
    setShown(btn_VipWatchAd, true);
    const bool ready = RewardAdsChecker::_isRewardReady;
    if (ready) {
        for (GameObject* control : {btn_watchAd, btn_VipWatchAd}) RewardScreen::SetUsable(control, true);
        for (PlayableVideoAd* bar : {playableAdBtn_normal, playableAdBtn_vip})
            if (bar) RewardScreen::SetUsable(bar->btn_watchAd, true);
    } else {
        RewardScreen::SetUsable(btn_watchAd, false);
        RewardScreen::SetUsable(btn_VipWatchAd, false);
    }
    SendAnalyticsEvent("rvImpression", ready ? 1 : 0);
}

void ScoringUi::SpawnCoins() {
    // Elapsed time counts from this call, not from a coin's own appearance, so later pairs start
    // with a larger fraction. With a path of 600 and speed 120, the first pair at 0.8 s begins at
    // t = 0.16 and the tenth, at about 1.7 s, at 0.34.
    startTime = Time::time();
    SequenceBuilder seq = sequence();
    seq.wait(0.3f).wait(0.5f).then([this] {
        playClip(aud_coins);
        // Measured before the first pair spawns, since MoveCoins takes a length of zero as
        // immediate arrival.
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
        if (!isRewardClaimed) {
            // The phase goes on waiting for a control.
            Progress::Instance().PayScoreCoins(winAmount);
            return;
        }
        isRewardClaimed = false;
        // One step, so that hiding the screen when the phase ends cannot lose the payment.
        sequence().wait(1.3f).then([this] {
            const int amount = winAmount;
            if (_rewardPhasesControl) _rewardPhasesControl->_OnPhaseComplete();
            Progress::Instance().PayScoreCoins(amount);
        }).start();
    });
    seq.start();
}

void ScoringUi::fixedUpdate() {
    RewardScreen::MoveCoins(gameObject()->engine(), moving_coins, coinTargetPosition, startTime, speed, journeyLength,
                            vibration);
}

// ScoringState calls this on exit. onEnable does not hide the stars itself, so without this call
// the next showing would begin with them lit.
void ScoringUi::DisableAnimation() {
    for (GameObject* star : stars) setShown(star, false);
}

void ScoringUi::WatchAd() { Watch(false); }

void ScoringUi::WatchVipAd() { Watch(true); }

void ScoringUi::Watch(bool vip) {
    if (PlayableVideoAd* bar = vip ? playableAdBtn_vip : playableAdBtn_normal) currencyMultiplier = bar->CheckPosition();
    SendAnalyticsEvent("rvClicked", 1);
    // The report comes back through a callback, by which time the screen may be gone, so the Ref
    // is checked first. Without a reward nothing changes.
    Services::ads().ShowRewarded(kLocation, [self = Ref<ScoringUi>(this), vip](bool rewarded) {
        if (ScoringUi* ui = self.get(); ui && rewarded) ui->OnRewarded(vip);
    });
}

void ScoringUi::OnRewarded(bool vip) {
    currencyMultiplier = vip ? Economy::current().vipAdTimes : 1;
    GameObject* control = vip ? btn_VipWatchAd : btn_watchAd;
    if (auto* a = control ? control->getComponent<IsAdAvailable>() : nullptr) a->ForceDisable();
    // The last step of the flight queued below reads this flag to choose between waiting and
    // ending the phase.
    isRewardClaimed = true;
    setShown(btn_skip, false);
    RewardScreen::PlayAnimation(coin_panel, "coin_bounce");
    SpawnCoins();
    // VIP starts from the level reward itself, while the normal case repeats winAmount. With a VIP
    // reward of 100 and vipAdTimes 5 this gives 500; a normal win of 120 stays 120 and is paid a
    // second time. The 64-bit base keeps the product from overflowing before it is saturated.
    const std::int64_t base = vip ? ProgressUtils::GetVipLevelReward() : winAmount;
    winAmount = ProgressUtils::AddSaturating(0, base * currencyMultiplier);
    // Earned now: owed from this frame, so a run ended before the flight lands still pays it.
    Progress::Instance().OweScoreCoins(winAmount);
    RewardScreen::SetText(txt_coins, std::to_string(winAmount));
    SendAnalyticsEvent("rvWatched", 2);
}

void ScoringUi::SendAnalyticsEvent(const std::string& eventName, int adReady) {
    RewardScreen::LogAdEvent(eventName, adReady, kLocation);
}

} // namespace tressel
