#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

namespace tressel {

class Button;
class CustomerArrivals;
class GameObject;
class Image;
class TextEngineText;
struct Template;

// The hub screen between customers: the day, how far the day has come, how close the next
// unlock is, what the coming customer wants, and the VIP offer behind a rewarded advertisement
// when a VIP level is pending.
class HubUi : public Component {
public:
    Event<> OnVipStarted;
    Event<> OnVipSkipped;

    TextEngineText* mDayText = nullptr;
    TextEngineText* mCurrentLevelText = nullptr;
    TextEngineText* mUnlockItemName = nullptr;
    TextEngineText* mUnlockProgressPercentage = nullptr;
    Image* mUnlockProgress_filler = nullptr;
    const Template* pf_dayHand = nullptr;
    Image* img_nextNailToUnlock = nullptr;
    Image* img_nextTinToUnlock = nullptr;

    GameObject* customerRequest = nullptr;
    GameObject* tapToStart = nullptr;
    GameObject* contentDayProgress = nullptr;
    GameObject* progress = nullptr;
    Button* btn_rvVIP = nullptr;
    Button* btn_skipVIP = nullptr;
    GameObject* vipHead = nullptr;
    GameObject* vipMessage = nullptr;
    GameObject* btn_salon = nullptr;
    GameObject* btn_tools = nullptr;
    GameObject* btn_collection = nullptr;
    CustomerArrivals* characterHandler = nullptr;

    void UpdateDayText();
    void UpdateCurrentLevelText();
    void UpdateUnlockProgress();
    void OnVipClicked();
    void OnVipSkipClicked();
    void PlayerEntered();
    void OnCurrentLevelChanged();
    void SendAnalyticsEvent(const std::string& eventName, int adReady);

protected:
    void awake() override;
};

} // namespace tressel
