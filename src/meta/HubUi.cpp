#include "meta/HubUi.h"

#include "flow/CharacterHandler.h"
#include "meta/RewardAdsChecker.h"
#include "platform/GameObject.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"

namespace tressel {

namespace {
void show(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}
void show(Component* c, bool shown) {
    if (c) show(c->gameObject(), shown);
}
} // namespace

void HubUi::awake() {
    listen(Progress::Instance().OnCurrentLevelChanged, [this] { OnCurrentLevelChanged(); });
    if (characterHandler) listen(characterHandler->OnPlayerEntered, [this] { PlayerEntered(); });
}

void HubUi::OnCurrentLevelChanged() {
    show(customerRequest, false);
    show(tapToStart, false);
    show(contentDayProgress, false);
    show(btn_rvVIP, false);
    show(btn_skipVIP, false);
    show(btn_salon, false);
    show(btn_tools, false);
    show(btn_collection, false);
}

void HubUi::PlayerEntered() {
    Progress& p = Progress::Instance();
    if (p.IS_VIP_LEVEL()) {
        show(btn_rvVIP, true);
        const bool ready = RewardAdsChecker::_isRewardReady;
        if (btn_rvVIP) btn_rvVIP->interactable = ready;
        SendAnalyticsEvent("rvImpression", ready ? 1 : 0);
        show(btn_skipVIP, true);
        show(vipHead, true);
        show(vipMessage, true);
        show(btn_salon, false);
        show(btn_tools, false);
        show(btn_collection, false);
        show(progress, false);
        show(contentDayProgress, false);
        return;
    }
    show(btn_salon, true);
    show(btn_tools, true);
    show(btn_collection, true);
    show(vipHead, false);
    show(vipMessage, false);
    show(btn_skipVIP, false);
    show(contentDayProgress, true);
    show(tapToStart, true);
    const CustomerRequest r = p.GetNextCustomerRequest();
    if (r.isStyleInRequest || r.isColorInRequest) show(customerRequest, true);
}

void HubUi::OnVipClicked() {
    SendAnalyticsEvent("rvClicked", 1);
    Services::ads().ShowRewarded("vipHub", [self = Ref<HubUi>(this)](bool rewarded) {
        HubUi* ui = self.get();
        if (!rewarded || !ui) return;
        Progress::Instance().SetIS_VIP_LEVEL(true);
        ui->OnVipStarted.raise();
        show(ui->btn_rvVIP, false);
        show(ui->btn_skipVIP, false);
        show(ui->vipHead, false);
        show(ui->vipMessage, false);
        ui->SendAnalyticsEvent("rvWatched", 2);
    });
}

void HubUi::OnVipSkipClicked() {
    Progress::Instance().SetIS_VIP_LEVEL(false);
    OnVipSkipped.raise();
    show(btn_rvVIP, false);
    show(btn_skipVIP, false);
    show(vipHead, false);
    show(vipMessage, false);
}

void HubUi::SendAnalyticsEvent(const std::string& eventName, int adReady) {
    const Progress& p = Progress::Instance();
    AnalyticsParams params{{"lastMissionID", p.CurrentLevel() + 105 * p.LevelMultiplier() - 1}};
    if (adReady != 2) params.emplace_back("adReady", adReady);
    params.emplace_back("location", std::string("vipHub"));
    Services::analytics().LogCustomEvent(eventName, params);
}

} // namespace tressel
