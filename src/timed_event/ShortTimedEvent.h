#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "shared/TimedEventPopup.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

class Animator;
class GameObject;
class Image;
class ShortTimedEventsManager;
class TextEngineText;
class Timer;
struct Template;

// One live timed event: counts down, announces its award, and on the player's taps shows,
// opens and collects it. Fed and replaced by ShortTimedEventsManager.
class ShortTimedEvent : public TimedEventPopup {
public:
    // Back to a fresh process: flag cleared, handlers dropped.
    static void ResetShared();

    // Raised when a collection has finished.
    Event<> OnRewardClaimed;
    // Raised with true when the application comes back from the background.
    Event<bool> OnApplicationUnPauseEvent;

    // ---- set by the manager ----
    ShortTimedEventsManager* ste_Manager = nullptr;
    bool isPresentFlow = false;
    float timerInterval = 0;
    float startTime = 0;
    int awardType = 1; // 0 skin, 1 coins, 2 free upgrades
    int coinsAmount = 0;
    int currentSkinAwardId = 0;
    std::string currentSkinAward;

    // ---- scene references ----
    Image* timer = nullptr;
    Image* skinFill = nullptr;
    TextEngineText* timerText = nullptr;
    TextEngineText* coinsAmountTimerText = nullptr;
    TextEngineText* coinsAmountText = nullptr;
    Image* timerAward = nullptr;
    Image* award = nullptr;
    const Template* pf_coin = nullptr;
    GameObject* coinsSpawnPos = nullptr;
    GameObject* coinTargetPosition = nullptr;
    GameObject* targetCanvas = nullptr;

    void Init();
    void Claim();
    void TapToOpen();
    void Collect();
    void ButtonBlocker() {}

    // ---- read-outs ----
    float counter = 0;
    bool collectionComplete = false;
    bool isCollectActive = false;
    std::size_t movingCoins() const { return moving_coins.size(); }
    Animator* animator() const { return anim; }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void fixedUpdate() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

private:
    void StartCycle();
    void ReadyPhase();
    void SetFills();
    // Plays the state and gives the length of the clip the animator then reports as current.
    float Play(const char* presentState, const char* coinsState);
    void Grant();
    void CoinFly();
    void StopPhases();
    std::uint64_t Track(std::uint64_t id);
    void LogEvent(const std::string& name, bool withTimer);

    Animator* anim = nullptr;
    Timer* visualTimer = nullptr;
    float prePauseTime = 0;
    bool focusLost_ = false;
    bool isShortTimedEvent_StartedEventSent = false;
    bool isShortTimedEvent_CountdownEndedEventSent = false;
    bool isFirstEnable = true;
    std::vector<std::uint64_t> phases_;
    std::vector<Ref<GameObject>> moving_coins;
    float speed = 120;
    float _startTime = 0;
    float journeyLength = 0;
};

} // namespace tressel
