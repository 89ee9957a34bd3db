#include "rewards/RewardState.h"

#include "platform/GameObject.h"
#include "rewards/RewardPhasesControl.h"

namespace tressel {

void RewardState::awake() {
    mRewardPhasesControl = getComponent<RewardPhasesControl>();
    Show(Screen(), false);
}

void RewardState::Pass() {
    if (mRewardPhasesControl) mRewardPhasesControl->_OnPhaseComplete();
}

void RewardState::Show(GameObject* o, bool shown) {
    if (o) o->setActive(shown);
}

} // namespace tressel
