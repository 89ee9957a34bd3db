#pragma once

#include "platform/Component.h"
#include "progression/Tool.h"

#include <string>

namespace tressel {

class GameObject;
class HapticFeedback;
class RewardPhasesControl;
class TextEngineText;
struct AudioClip;

// Offers a newly unlocked salon tool: a watched advertisement gives it to the player, owned and
// equipped at once; the skip control (bound to the reward controller) leaves it.
class ToolsUnlockUi : public Component {
public:
    static constexpr const char* kLocation = "toolsUnlock";
    static constexpr float kSkipDelaySeconds = 2.0f;

    HapticFeedback* vibration = nullptr;
    RewardPhasesControl* _rewardPhasesControl = nullptr;
    GameObject* raysBlue = nullptr;
    GameObject* raysPurple = nullptr;
    // Glove picture holder; its child "img" takes the picture.
    GameObject* img_gloves = nullptr;
    // Apron picture holder (child "img"); for sprinklers its own image is the picture.
    GameObject* img_apron = nullptr;
    TextEngineText* txt_unlockedTool = nullptr;
    const AudioClip* audioClip = nullptr;
    GameObject* btn_watchAd = nullptr;
    GameObject* btn_skip = nullptr;
    // 0 none, 1 glove, 2 apron, 3 sprinkler.
    int unlockType = 0;
    int currentToolIndex = 0;
    Tool unlockedTool{};

    void ShowData(const Tool& tool);
    void WatchAd();
    void SendAnalyticsEvent(const std::string& eventName, int adReady);

protected:
    void onEnable() override;
    void update() override;

private:
    void OnRewarded();
};

} // namespace tressel
