/*
 * Drives the hub from stored progress and the customer's arrival. Set-up fills the day, level and
 * unlock views, then listens for changes. A level change hides buttons and prompts and refreshes
 * the figures; PlayerEntered then shows either the VIP offer or the ordinary hub. The offer ends
 * in a rewarded advertisement or a skip, and both write the VIP flag before raising their event.
 */
#include "meta/HubUi.h"

#include "localization/FormatText.h"
#include "localization/LocalizationKeys.h"
#include "localization/LocalizationManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Config.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "shared/CustomerArrivals.h"
#include "shared/RewardAdsChecker.h"

namespace tressel {

namespace {
void show(GameObject* o, bool shown) { setShown(o, shown); }
// Tests for null before asking for the object, so an unassigned button or image reaches setShown
// as a null object.
void show(Component* c, bool shown) { setShown(c ? c->gameObject() : nullptr, shown); }
} // namespace

namespace {
// The translation of a key that is its own English text; the key itself when there is none.
std::string localized(std::string_view key) {
    if (LocalizationManager* l = LocalizationManager::Instance)
        if (auto v = l->GetLocalizedValue(key)) return *v;
    return std::string(key);
}
} // namespace

void HubUi::awake() {
    // The first values are written directly, since the listeners below only react to later
    // changes.
    UpdateDayText();
    UpdateUnlockProgress();
    UpdateCurrentLevelText();
    Progress& p = Progress::Instance();
    listen(p.OnCurrentLevelChanged, [this] { OnCurrentLevelChanged(); });
    listen(p.OnCurrentMilestoneChanged, [this] { UpdateDayText(); });
    if (characterHandler) listen(characterHandler->OnPlayerEntered, [this] { PlayerEntered(); });
}

void HubUi::UpdateDayText() {
    const Progress& p = Progress::Instance();
    // The day is worked out from the running level, which takes the level multiplier into account;
    // the level marks use the plain current level instead.
    const int day = ProgressUtils::GetMilestoneFromLevel(ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier()));
    if (mDayText) mDayText->text = FormatText(localized(LocalizationKeys::DayNumber), day);
    // The bonus label is expected on the button's third child.
    GameObject* bonus = btn_rvVIP ? btn_rvVIP->gameObject()->child(2) : nullptr;
    if (auto* label = bonus ? bonus->getComponent<TextEngineText>() : nullptr) {
        // Appending instead of "+" + temporary: GCC 12 at -O3 reports a false -Wrestrict on the latter.
        std::string text = "+";
        text += FormatText(localized(LocalizationKeys::VipBonus), ProgressUtils::GetVipLevelReward());
        label->text = std::move(text);
    }
}

void HubUi::UpdateCurrentLevelText() {
    const int level = Progress::Instance().CurrentLevel();
    const int milestone = ProgressUtils::GetMilestoneFromLevel(level);
    // A day runs from its first level up to the first level of the next day. If a day began at
    // level 11 and the next at 16, level 13 would read "Level 3 of 5".
    const int first = ProgressUtils::GetFirstLevelOfMilestone(milestone);
    const int next = ProgressUtils::GetFirstLevelOfMilestone(milestone + 1);
    if (mCurrentLevelText) mCurrentLevelText->text = FormatText("Level {0} of {1}", level - first + 1, next - first);
    if (!contentDayProgress) return;
    Engine& engine = gameObject()->engine();
    // Old marks go first, because each call adds a full set and they would otherwise pile up.
    for (GameObject* old : contentDayProgress->children()) engine.destroy(old);
    if (!pf_dayHand) return;
    for (int i = 1; i <= next - first; ++i) {
        GameObject* mark = engine.instantiate(*pf_dayHand, contentDayProgress);
        // On the third level of five, i < 3 lights marks 1 and 2; the current level's own mark is
        // not yet done.
        if (GameObject* done = mark->child(0)) done->setActive(i < level - first + 1);
    }
}

void HubUi::UpdateUnlockProgress() {
    const UnlockInfo info = Progress::Instance().GetNextUnlockInfo(Progress::Instance().CurrentLevel());
    // Hidden first, so that a next item which is neither style nor colour leaves the whole unlock
    // block out of sight.
    show(progress, false);
    const Item& item = info.nextItem;
    if (!item.IsStyle() && !item.IsColor()) return;
    show(progress, true);
    show(img_nextNailToUnlock, item.IsStyle());
    show(img_nextTinToUnlock, !item.IsStyle());
    if (item.IsStyle()) {
        if (img_nextNailToUnlock)
            img_nextNailToUnlock->sprite = Resources::load<Sprite>("Prefab/Hair/_Styles/" + std::string(EnumName(item.Style())));
        if (mUnlockItemName) mUnlockItemName->text = localized(LocalizationKeys::ItemNameKey(item.Style()));
    } else {
        if (img_nextTinToUnlock)
            img_nextTinToUnlock->sprite = Resources::load<Sprite>("Prefab/Hair/_Colors/" + std::string(EnumName(item.Color())));
        if (mUnlockItemName) mUnlockItemName->text = localized(LocalizationKeys::ItemNameKey(item.Color()));
    }
    // Truncated toward zero: 0.999 reads 99%, never 100%.
    if (mUnlockProgressPercentage)
        mUnlockProgressPercentage->text = FormatText("{0}%", static_cast<int>(info.unlockProgressRatio * 100.0f));
    if (mUnlockProgress_filler) mUnlockProgress_filler->fillAmount = info.unlockProgressRatio;
}

// Clears the prompts and buttons until PlayerEntered decides which of them suit the next customer.
// The day marks are rebuilt while they are hidden.
void HubUi::OnCurrentLevelChanged() {
    show(customerRequest, false);
    show(tapToStart, false);
    show(contentDayProgress, false);
    show(btn_rvVIP, false);
    show(btn_skipVIP, false);
    show(btn_salon, false);
    show(btn_tools, false);
    show(btn_collection, false);
    UpdateCurrentLevelText();
    UpdateUnlockProgress();
}

void HubUi::PlayerEntered() {
    Progress& p = Progress::Instance();
    // A pending VIP level replaces the ordinary hub, and the early return keeps the two layouts
    // apart.
    if (p.IS_VIP_LEVEL()) {
        show(btn_rvVIP, true);
        // Read once, so the button's state and the reported value (1 or 0) agree.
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
    // The outcome may arrive after the hub is gone, hence the Ref. Without a reward the flag is
    // left alone and the offer stays on screen.
    Services::ads().ShowRewarded("vipHub", [self = Ref<HubUi>(this)](bool rewarded) {
        HubUi* ui = self.get();
        if (!rewarded || !ui) return;
        // Set before the event, so listeners of OnVipStarted already find the VIP level active.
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
    // Cleared before the event, so listeners of OnVipSkipped already find an ordinary level.
    Progress::Instance().SetIS_VIP_LEVEL(false);
    OnVipSkipped.raise();
    show(btn_rvVIP, false);
    show(btn_skipVIP, false);
    show(vipHead, false);
    show(vipMessage, false);
}

void HubUi::SendAnalyticsEvent(const std::string& eventName, int adReady) {
    const Progress& p = Progress::Instance();
    // Reports the mission before the current one: running level 8 is sent as 7.
    AnalyticsParams params{{"lastMissionID", ProgressUtils::AddSaturating(ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier()), -1)}};
    // 2 marks an event with no readiness to report and leaves the parameter out; 0 and 1 are sent
    // as they are.
    if (adReady != 2) params.emplace_back("adReady", adReady);
    params.emplace_back("location", std::string("vipHub"));
    Services::analytics().LogCustomEvent(eventName, params);
}

} // namespace tressel
