/*
 * Runs one timed award from countdown to payment. The manager fills the public fields and calls
 * Init, which starts the countdown; once it is full the ready animation plays, and Claim,
 * TapToOpen and Collect carry on from there. Collect pays at once through Grant, then animates and
 * raises OnRewardClaimed, on which the manager builds the next event. Sequence ids are recorded so
 * that a restart or a pause can stop them. Elapsed time lives in counter and is carried over by
 * startTime when disabled and by the store across a pause.
 */
#include "timed_event/ShortTimedEvent.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "timed_event/ShortTimedEventsManager.h"
#include "timed_event/Timer.h"

#include <algorithm>
#include <cstdio>

namespace tressel {

void ShortTimedEvent::ResetShared() {
    isSTEPopupActive = false;
    STEPopupShown.clear();
}

void ShortTimedEvent::awake() {
    anim = getComponent<Animator>();
    visualTimer = getComponent<Timer>();
}

// Runs for a new widget and again when the game returns from the background, so the flag keeps the
// started event to one per widget. The amount texts and the countdown read fields that must be set
// before the call.
void ShortTimedEvent::Init() {
    if (!isShortTimedEvent_StartedEventSent) {
        isShortTimedEvent_StartedEventSent = true;
        LogEvent("ShortTimedEvent_Started", true);
    }
    anim = getComponent<Animator>();
    visualTimer = getComponent<Timer>();
    if (anim) anim->keepStateOnDisable = true;
    if (awardType == 1 || awardType == 2) {
        // Formatted in place: GCC's -O3 sees a false overlap in "+" + std::to_string().
        char buf[16];
        // An amount of 400 reads "+400". The longest result, for the lowest int, has 12 characters
        // and fits with its terminator.
        std::snprintf(buf, sizeof buf, "+%d", coinsAmount);
        const std::string amount = buf;
        if (coinsAmountTimerText) coinsAmountTimerText->text = amount;
        if (coinsAmountText) coinsAmountText->text = amount;
    }
    StartCycle();
}

// Without an animator the length is 0, so a phase that waits for its clip moves on without delay.
float ShortTimedEvent::Play(const char* presentState, const char* coinsState) {
    if (!anim) return 0;
    anim->Play(isPresentFlow ? presentState : coinsState);
    return anim->currentClipLength();
}

void ShortTimedEvent::SetFills() {
    // 30 of 120 seconds gives 0.25. The clamp hides the last frame's overshoot, and an interval of
    // 0 counts as full instead of being divided by.
    const float fill = timerInterval > 0 ? std::clamp(counter / timerInterval, 0.0f, 1.0f) : 1.0f;
    if (timer) timer->fillAmount = fill;
    if (skinFill) skinFill->fillAmount = fill;
}

std::uint64_t ShortTimedEvent::Track(std::uint64_t id) {
    // Id 0 is not kept, so StopPhases never passes it to the scheduler.
    if (id != 0) phases_.push_back(id);
    return id;
}

void ShortTimedEvent::StopPhases() {
    Scheduler& s = gameObject()->engine().scheduler();
    for (std::uint64_t id : phases_) s.stopSequence(id);
    phases_.clear();
}

void ShortTimedEvent::StartCycle() {
    // An old countdown left running beside the new one would add each frame's time to counter
    // twice.
    StopPhases();
    Play("STE_Present_1_show", "STE_Coins_1_show");
    if (visualTimer) {
        visualTimer->timeText = timerText;
        // With an interval of 120 and a start of 45, the visual timer begins at 75 while counter
        // climbs from 45, so both end together.
        visualTimer->timeRemaining = timerInterval - startTime;
        visualTimer->timerIsRunning = true;
    }
    counter = startTime;
    SetFills();
    Track(sequence()
              .whileTrue([this] {
                  // Tested before adding, so counter can end slightly above the interval, and a
                  // start at or past the interval goes straight to ReadyPhase.
                  if (counter >= timerInterval) return false;
                  counter += Time::deltaTime();
                  SetFills();
                  return true;
              })
              .then([this] {
                  SetFills();
                  ReadyPhase();
              })
              .start());
}

void ShortTimedEvent::ReadyPhase() {
    if (!isShortTimedEvent_CountdownEndedEventSent) {
        isShortTimedEvent_CountdownEndedEventSent = true;
        LogEvent("ShortTimedEvent_CountdownEnded", false);
    }
    const float length = Play("STE_Present_2_ready", "STE_Coins_2_ready");
    Track(sequence()
              .wait(length)
              .then([this] { Play("STE_Present_2_ready_idle", "STE_Coins_2_ready_idle"); })
              .waitFrames(1)
              .start());
}

void ShortTimedEvent::Claim() {
    // Set before the raise, so handlers already see the popup as active. While it is set, the
    // manager leaves this widget alone on a return from the background.
    isSTEPopupActive = true;
    STEPopupShown.raise();
    LogEvent("ShortTimedEvent_AwardClaimRequest", false);
    gameObject()->setAsLastSibling();
    const float length = Play("STE_Present_3_show_reward", "STE_Coins_3_show_reward");
    Track(sequence().wait(length).start());
}

void ShortTimedEvent::TapToOpen() {
    const float length = Play("STE_Present_4_collect_ready", "STE_Coins_4_collect_ready");
    Track(sequence()
              .wait(length)
              .then([this] {
                  const float idle = Play("STE_Present_4_collect_ready_idle", "STE_Coins_4_collect_ready_idle");
                  // Recorded from inside the callback, so that a pause can stop the idle phase as
                  // well.
                  Track(sequence().wait(idle).start());
              })
              .start());
}

void ShortTimedEvent::Collect() {
    // A second tap, during the animation or after payment, must not grant the award again.
    if (isCollectActive || collectionComplete) return;
    isCollectActive = true;
    isSTEPopupActive = false;
    LogEvent("ShortTimedEvent_AwardClaim", false);
    Grant();
    SequenceBuilder seq = sequence();
    if (awardType == 1) {
        _startTime = Time::time();
        CoinFly();
        // Holds back the collect clip while coins fly: the first pair appears after 0.8 seconds,
        // the tenth after about 1.7.
        seq.wait(2.3f);
    }
    seq.then([this] {
        const float length = Play("STE_Present_5_collect", "STE_Coins_4_collect");
        Track(sequence()
                  .wait(length)
                  .then([this] {
                      // The manager's handler destroys this widget during the raise, so the object
                      // is checked before it is destroyed here.
                      OnRewardClaimed.raise();
                      isCollectActive = false;
                      if (GameObject* o = gameObject(); o && !o->destroyed()) o->engine().destroy(o);
                  })
                  .start());
    });
    Track(seq.start());
}

// The award, the advance to the next award number and the end of this countdown are stored in
// the same frame, so a process killed during the collect animation neither loses the award nor
// grants it again at the next start.
void ShortTimedEvent::Grant() {
    Progress& progress = Progress::Instance();
    KeyValueStore& store = Prefs::store();
    if (awardType == 1) {
        progress.SetCurrency(ProgressUtils::AddSaturating(progress.Currency(), coinsAmount));
    } else if (awardType == 0) {
        // With the promise gone, the manager's next SkinFlow draws a new skin.
        store.deleteKey(ShortTimedEventsManager::kCurrentSkinAwardId);
        store.deleteKey(ShortTimedEventsManager::kCurrentSkinAward);
        const int id = currentSkinAwardId;
        auto append = [id](std::vector<int>& list) {
            // A skin already owned (unlocked elsewhere meanwhile) is not listed twice.
            if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
        };
        if (currentSkinAward == "Apron") {
            append(progress.UnlockedApron());
            progress.SetSelectedApron(id);
            progress.SetApronLevel(ProgressUtils::AddSaturating(progress.ApronLevel(), 1));
        } else if (currentSkinAward == "Glove") {
            append(progress.UnlockedHandGlove());
            progress.SetSelectedGlove(id);
            progress.SetGloveLevel(ProgressUtils::AddSaturating(progress.GloveLevel(), 1));
        } else if (currentSkinAward == "Shower") {
            append(progress.UnlockedSprinkler());
            progress.SetSelectedSprinkler(id);
            progress.SetSprinklerLevel(ProgressUtils::AddSaturating(progress.SprinklerLevel(), 1));
        }
    } else if (awardType == 2) {
        store.setInt(ShortTimedEventsManager::kCurrentCoinUpgradeAward,
                     ProgressUtils::AddSaturating(store.getInt(ShortTimedEventsManager::kCurrentCoinUpgradeAward, 0),
                                                  coinsAmount));
    }
    collectionComplete = true;
    // InitChosenFlow reads this number to pick the next award. The addition saturates, so the
    // number cannot wrap round to a negative index.
    store.setInt(ShortTimedEventsManager::kAwardNumber,
                 ProgressUtils::AddSaturating(store.getInt(ShortTimedEventsManager::kAwardNumber, 0), 1));
    store.deleteKey(ShortTimedEventsManager::kStartTime);
}

void ShortTimedEvent::CoinFly() {
    Track(sequence()
              .wait(0.3f)
              .wait(0.5f)
              .then([this] {
                  // Measured before the first coin exists, because fixedUpdate divides by it. A
                  // missing target gives 0, which makes coins jump in one step.
                  journeyLength = coinsSpawnPos && coinTargetPosition
                                      ? (coinTargetPosition->position() - coinsSpawnPos->position()).length()
                                      : 0.0f;
                  SequenceBuilder waves = sequence();
                  for (int i = 0; i < 10; ++i) {
                      if (i > 0) waves.wait(0.1f);
                      waves.then([this] {
                          if (!pf_coin || !coinsSpawnPos) return;
                          Engine& e = gameObject()->engine();
                          const Vec3 at = coinsSpawnPos->position();
                          for (float dy : {50.0f, -50.0f}) {
                              GameObject* coin = e.instantiate(*pf_coin, targetCanvas);
                              if (!coin) continue;
                              coin->setPosition({at.x, at.y + dy, at.z});
                              coin->setRotation(Quat{});
                              coin->setLocalScale({1, 1, 1});
                              moving_coins.emplace_back(coin);
                          }
                      });
                  }
                  waves.wait(1.3f);
                  Track(waves.start());
              })
              .start());
}

void ShortTimedEvent::fixedUpdate() {
    if (moving_coins.empty()) return;
    const Vec3 target = coinTargetPosition ? coinTargetPosition->position() : Vec3{};
    // The share of the remaining way covered in this step, growing with the time since Collect. At
    // speed 120 and a journey of 600, one second gives 0.2, so a coin 600 away moves 120; from 5
    // seconds on the share is 1 and a coin lands at once.
    float t = journeyLength > 0 ? (Time::time() - _startTime) * speed / journeyLength : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    Engine& e = gameObject()->engine();
    std::erase_if(moving_coins, [&](Ref<GameObject>& ref) {
        GameObject* coin = ref.get();
        if (!coin) return true;
        const Vec3 p = coin->position();
        coin->setPosition(p + (target - p) * t);
        // Steps that cover a share of the rest creep ever closer without arriving, so within 1
        // unit counts as there.
        if ((target - coin->position()).length() < 1.0f) {
            e.destroy(coin);
            return true;
        }
        return false;
    });
}

void ShortTimedEvent::onEnable() {
    speed = 120;
    // The first enable comes before Init, which starts the countdown itself. Later ones resume
    // from the startTime saved in onDisable.
    if (isFirstEnable) {
        isFirstEnable = false;
        return;
    }
    StartCycle();
}

void ShortTimedEvent::onDisable() {
    startTime = counter;
    phases_.clear();
}

void ShortTimedEvent::onDestroy() {
    // Its popup goes with it: touches must not stay ignored.
    isSTEPopupActive = false;
    // Coins still flying are this event's: they go with it.
    Engine& e = gameObject()->engine();
    for (auto& ref : moving_coins)
        if (GameObject* coin = ref.get()) e.destroy(coin);
    moving_coins.clear();
}

void ShortTimedEvent::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        prePauseTime = Time::realtimeSinceStartup();
        focusLost_ = true;
        return;
    }
    // An event made while the game was away has no time of its own away to count.
    if (!focusLost_) return;
    focusLost_ = false;
    // Time away counts, but not beyond the interval: 100 of 120 seconds plus 30 away gives 120,
    // which ends a running countdown at its next check.
    counter = std::min(counter + (Time::realtimeSinceStartup() - prePauseTime), timerInterval);
    if (visualTimer) visualTimer->timeRemaining = timerInterval - counter;
}

void ShortTimedEvent::onApplicationPause(bool paused) {
    KeyValueStore& store = Prefs::store();
    if (paused) {
        if (isCollectActive && !collectionComplete) Grant();
        isCollectActive = false;
        startTime = counter;
        StopPhases();
        // A collected award must leave no start time behind, or the next event would begin part
        // way through its countdown.
        if (collectionComplete)
            store.deleteKey(ShortTimedEventsManager::kStartTime);
        else
            store.setFloat(ShortTimedEventsManager::kStartTime, counter);
        // Written out now, since the system may end a background process without another callback.
        Prefs::commit();
        return;
    }
    if (Services::AppStartedFromScratch) return;
    if (!collectionComplete) {
        startTime = counter;
        // Stored before the raise below, because the manager reads the start time back from the
        // store.
        store.setFloat(ShortTimedEventsManager::kStartTime, counter);
        Prefs::commit();
    }
    // Comes last: the handler can destroy this widget if its award was already collected.
    OnApplicationUnPauseEvent.raise(true);
}

// DisplayType and AwardType come from the manager's shared settings, Amount from this widget's own
// award. Coins given in place of an upgrade are therefore logged as SaloonUpgrades with the coin
// amount, while a skin or free upgrades log 1.
void ShortTimedEvent::LogEvent(const std::string& name, bool withTimer) {
    const int level = Progress::Instance().CurrentLevelSTE();
    AnalyticsParams params{{"missionID", level}, {"missionName", std::to_string(level)}};
    if (withTimer) params.emplace_back("Timer", 2);
    params.emplace_back("DisplayType", ShortTimedEventsManager::displayType == DisplayType::SurpriseBox
                                           ? std::string("Surprise box")
                                           : std::string("Visible award"));
    std::string type;
    switch (ShortTimedEventsManager::awardType) {
    case AwardType::SkinsOnly: type = "Skin"; break;
    case AwardType::CoinsOnly: type = "Coins"; break;
    case AwardType::Upgrades: type = "SaloonUpgrades"; break;
    case AwardType::Mixed_Awards: type = "Mixed"; break;
    }
    params.emplace_back("AwardType", type);
    params.emplace_back("Amount", awardType == 1 ? coinsAmount : 1);
    Services::analytics().LogTargetedEvent(4, name, params);
}

} // namespace tressel
