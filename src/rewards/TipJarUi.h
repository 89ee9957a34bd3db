/*
 * Holds the state of the day-complete screen: its object references, the amount on offer and the
 * progress of a coin flight. Showing the screen sets the amount, and WatchAd leads through
 * OnRewarded to SpawnCoins, whose coins fixedUpdate carries to the target.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <string>
#include <vector>

namespace tressel {

class GameObject;
class HapticFeedback;
class RewardPhasesControl;
class TextEngineText;
struct AudioClip;
struct Template;

// The day-complete screen after the last customer of a day: 300 more coins for a rewarded
// advertisement, and a skip control after a short delay.
class TipJarUi : public Component {
public:
    static constexpr const char* kLocation = "tipJar";
    static constexpr int kAdCoins = 300;
    static constexpr float kSkipDelaySeconds = 2.0f;

    RewardPhasesControl* _rewardPhasesControl = nullptr;
    // Set when the advertisement pays and cleared at the end of the flight, which then ends the
    // phase.
    bool isRewardClaimed = false;
    GameObject* coinsSpawnPos = nullptr;
    const Template* pf_coin = nullptr;
    GameObject* coinTargetPosition = nullptr;
    GameObject* btn_watchAd = nullptr;
    GameObject* coin_panel = nullptr;
    GameObject* btn_skip = nullptr;
    TextEngineText* txt_coins = nullptr;
    int winAmount = 0;
    std::vector<Ref<GameObject>> moving_coins;
    // Taken when SpawnCoins is called, half a second before the first coins appear.
    float startTime = 0;
    float journeyLength = 0;
    float speed = 0;
    GameObject* rays1 = nullptr;
    GameObject* rays2 = nullptr;
    TextEngineText* txt_dayNumber = nullptr;
    HapticFeedback* vibration = nullptr;
    const AudioClip* aud_coins = nullptr;

    void WatchAd();
    void SpawnCoins();
    void SendAnalyticsEvent(const std::string& eventName, int adReady);

protected:
    void onEnable() override;
    void fixedUpdate() override;

private:
    void OnRewarded();
};

} // namespace tressel
