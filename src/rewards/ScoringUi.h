#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <array>
#include <string>
#include <vector>

namespace tressel {

class AudioSource;
class GameObject;
class HapticFeedback;
class Image;
class PlayableVideoAd;
class PhaseController;
class Progress;
class RewardPhasesControl;
class TextEngineText;
struct AudioClip;
struct Template;

// The scoring screen: unlock progress, two or three stars, the level's coins flying into the
// counter, and a rewarded advertisement that pays them once more (five VIP rewards after a VIP
// level). Showing the screen starts it over.
class ScoringUi : public Component {
public:
    static constexpr const char* kLocation = "scoringState";

    PhaseController* _playPhasesControl = nullptr;
    RewardPhasesControl* _rewardPhasesControl = nullptr;
    bool isRewardClaimed = false;

    Image* progressBar = nullptr;
    TextEngineText* txt_percentage = nullptr;
    TextEngineText* txt_itemName = nullptr;
    Image* img_style = nullptr;
    Image* img_color = nullptr;
    GameObject* progress = nullptr;
    // Each star's parent is its slot.
    std::array<GameObject*, 3> stars{};
    GameObject* coin_panel = nullptr;
    TextEngineText* txt_coins = nullptr;
    const Template* pf_coin = nullptr;
    GameObject* coinsSpawnPos = nullptr;
    GameObject* coinTargetPosition = nullptr;
    std::vector<Ref<GameObject>> moving_coins;
    float startTime = 0;
    float journeyLength = 0;
    float speed = 0;
    int winAmount = 0;
    int currencyMultiplier = 1;
    HapticFeedback* vibration = nullptr;
    const AudioClip* aud_coins = nullptr;
    const AudioClip* audio_stars = nullptr;
    AudioSource* audio_progress = nullptr;
    GameObject* vipPanel = nullptr;
    GameObject* normalPanel = nullptr;
    GameObject* vipBonusIcon = nullptr;
    TextEngineText* instaLikes = nullptr;
    GameObject* btn_skip = nullptr;
    GameObject* btn_watchAd = nullptr;
    GameObject* btn_VipWatchAd = nullptr;
    PlayableVideoAd* playableAdBtn_normal = nullptr;
    PlayableVideoAd* playableAdBtn_vip = nullptr;

    void WatchAd();
    void WatchVipAd();
    void SpawnCoins();
    // Hides the three stars.
    void DisableAnimation();
    void SendAnalyticsEvent(const std::string& eventName, int adReady);

    // The coins of the level as the rule gives them: three stars pay 5 x running level + 60,
    // two stars + 55; running level counts currentLevel, which already names the next level.
    static int LevelReward(int currentLevel, int levelMultiplier, bool threeStars);
    static bool EarnsThirdStar(int currentLevel, int starRatingCounter) { return starRatingCounter > 0 || currentLevel < 3; }
    // What the screen pays for the level just finished before any advertisement, from what it
    // reads when shown (the level already raised, the VIP rewards flag set).
    static int LevelCoins(const Progress& progress, int starRatingCounter);
    // The rate-us prompt comes on these levels (the one now starting).
    static bool AsksForRating(int currentLevel) { return (currentLevel - 1) % 10 == 4 || currentLevel == 2; }

protected:
    void onEnable() override;
    void fixedUpdate() override;

private:
    void StartScoringSequence();
    void ShowStar(std::size_t index);
    void ShowItem();
    void ShowWatchControls();
    void OnRewarded(bool vip);
    void Watch(bool vip);
};

} // namespace tressel
