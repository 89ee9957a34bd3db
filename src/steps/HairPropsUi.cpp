#include "steps/HairPropsUi.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "shared/RewardAdsChecker.h"
#include "steps/AdPlacementEvent.h"

#include <string>

namespace tressel {

void HairPropsUi::onEnable() {
    setShown(btn_skip, false);
    // A showing that comes back within the second restarts the wait.
    cancelInvoke(mSkipCall);
    mSkipCall = invoke(kSkipDelaySeconds, [this] { setShown(btn_skip, true); });

    Progress& p = Progress::Instance();
    // A damaged save's number below the first prop would offer props that do not exist, and an
    // advertisement watched for one would give nothing: the cycle starts over as it does after the last.
    if (p.PropsNo() > kLastPropNo || p.PropsNo() < 1) p.SetPropsNo(1);
    for (Button* b : btn_options) {
        const int number = p.PropsNo();
        list_styles.push_back(number);
        if (b) {
            GameObject* o = b->gameObject();
            if (auto* id = o->find("id") ? o->find("id")->getComponent<Text>() : nullptr) id->text = std::to_string(number);
            if (auto* img = o->find("img") ? o->find("img")->getComponent<Image>() : nullptr)
                img->sprite = Resources::load<Sprite>("Prefab/NewAccessory/" + std::to_string(number));
        }
        const bool ready = RewardAdsChecker::_isRewardReady;
        if (b) b->interactable = ready;
        LogAdPlacementEvent("rvImpression", ready ? 1 : 0, "newAccessoryOffer");
        p.SetPropsNo(number + 1);
    }
}

} // namespace tressel
