/*
 * Presents one unlockable tool and grants it when a rewarded advertisement pays. ShowData must run
 * before WatchAd: it records the kind in unlockType and the number in currentToolIndex, and
 * OnRewarded relies on those two fields to choose which list, level and selection to change.
 * Enabling the screen only schedules the skip control, so the tool's picture and name come from
 * ShowData. Granting ends the phase straight away.
 */
#include "rewards/ToolsUnlockUi.h"

#include "localization/LocalizationKeys.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/RewardScreenHelpers.h"
#include "services/AudioController.h"
#include "shared/RewardAdsChecker.h"

#include <string>

namespace tressel {

namespace {

void setSprite(GameObject* holder, const std::string& path) {
    if (auto* image = holder ? holder->getComponent<Image>() : nullptr) image->sprite = Resources::load<Sprite>(path);
}

} // namespace

void ToolsUnlockUi::onEnable() {
    invoke(kSkipDelaySeconds, [this] { setShown(btn_skip, true); });
}

void ToolsUnlockUi::update() { RewardScreen::TurnRays(raysBlue, raysPurple); }

void ToolsUnlockUi::ShowData(const Tool& tool) {
    // Reset first so that a tool of no known kind leaves 0, which OnRewarded grants nothing for,
    // instead of the kind from an earlier showing.
    unlockType = 0;
    unlockedTool = tool;
    std::string_view nameKey;
    if (tool.IsHand()) {
        currentToolIndex = static_cast<int>(tool.hand()) + 1;
        unlockType = 1;
        setShown(img_gloves, true);
        setShown(img_apron, false);
        setSprite(img_gloves ? img_gloves->find("img") : nullptr,
                  "Prefab/Tools/HandGloveIcons/" + std::string(EnumName(tool.hand())));
        nameKey = LocalizationKeys::HandGlove;
    } else if (tool.IsApron()) {
        currentToolIndex = static_cast<int>(tool.Apron()) + 1;
        unlockType = 2;
        setShown(img_apron, true);
        setShown(img_gloves, false);
        setSprite(img_apron ? img_apron->find("img") : nullptr,
                  "Prefab/Tools/ApronIcons/" + std::string(EnumName(tool.Apron())));
        nameKey = LocalizationKeys::Apron;
    } else if (tool.IsSprinkler()) {
        currentToolIndex = static_cast<int>(tool.Sprinkler()) + 1;
        unlockType = 3;
        // Sprinklers have no holder of their own here and borrow the apron's.
        setShown(img_apron, true);
        setShown(img_gloves, false);
        // The sprinkler picture is the holder's own image, not its "img" child.
        setSprite(img_apron, "Prefab/Tools/SprinklerIcons/" + std::string(EnumName(tool.Sprinkler())));
        nameKey = LocalizationKeys::Sprinkler;
    }
    if (unlockType != 0) {
        RewardScreen::SetText(txt_unlockedTool, RewardScreen::Localized(nameKey));
        const bool ready = RewardAdsChecker::_isRewardReady;
        RewardScreen::SetUsable(btn_watchAd, ready);
        SendAnalyticsEvent("rvImpression", ready ? 1 : 0);
        // Both tables are indexed by unlockType, so their order must match the numbers assigned
        // above. The base puts each kind in its own hundred: number 3 is sent as 103 for gloves,
        // 203 for an apron and 303 for a sprinkler.
        static constexpr int kIndexBase[] = {0, 100, 200, 300};
        static constexpr const char* kType[] = {"", "gloves", "apron", "tap"};
        Services::analytics().LogCustomEvent("itemEligible", {{"itemIndex", kIndexBase[unlockType] + currentToolIndex},
                                                              {"type", std::string(kType[unlockType])},
                                                              {"unlockType", std::string("RV")}});
    }
    if (vibration) vibration->heavyImpact();
    if (AudioController::instance) AudioController::instance->PlayAudio2(audioClip);
}

void ToolsUnlockUi::WatchAd() {
    SendAnalyticsEvent("rvClicked", 1);
    // The screen may be gone when the advertisement reports back, so the callback checks its Ref
    // before granting.
    Services::ads().ShowRewarded(kLocation, [self = Ref<ToolsUnlockUi>(this)](bool rewarded) {
        if (ToolsUnlockUi* ui = self.get(); ui && rewarded) ui->OnRewarded();
    });
}

void ToolsUnlockUi::OnRewarded() {
    RewardScreen::SetUsable(btn_watchAd, false);
    RewardScreen::SetAnimationBool(btn_watchAd, "stopShake", true);
    Progress& p = Progress::Instance();
    // Each kind raises its level by one, records the tool as owned and selects it. The push has no
    // duplicate check of its own; ToolUnlockState looks in the same list before it offers the
    // tool.
    switch (unlockType) {
    case 1:
        SendAnalyticsEvent("rvWatched", 2);
        p.SetGloveLevel(ProgressUtils::AddSaturating(p.GloveLevel(), 1));
        p.UnlockedHandGlove().push_back(currentToolIndex);
        p.SetSelectedGlove(currentToolIndex);
        break;
    case 2:
        SendAnalyticsEvent("rvWatched", 2);
        p.SetApronLevel(ProgressUtils::AddSaturating(p.ApronLevel(), 1));
        p.UnlockedApron().push_back(currentToolIndex);
        p.SetSelectedApron(currentToolIndex);
        break;
    case 3:
        SendAnalyticsEvent("rvWatched", 2);
        p.SetSprinklerLevel(ProgressUtils::AddSaturating(p.SprinklerLevel(), 1));
        p.UnlockedSprinkler().push_back(currentToolIndex);
        p.SetSelectedSprinkler(currentToolIndex);
        break;
    default: break;
    }
    // Reached for unlockType 0 as well, so the phase moves on even when nothing was granted.
    if (_rewardPhasesControl) _rewardPhasesControl->_OnPhaseComplete();
}

void ToolsUnlockUi::SendAnalyticsEvent(const std::string& eventName, int adReady) {
    RewardScreen::LogAdEvent(eventName, adReady, kLocation);
}

} // namespace tressel
