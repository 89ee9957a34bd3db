/*
 * Caches the controller at creation so that Pass can hand control back to it without a screen
 * being shown.
 */
#include "rewards/RewardState.h"

#include "platform/GameObject.h"
#include "rewards/RewardPhasesControl.h"

namespace tressel {

void RewardState::awake() {
    mRewardPhasesControl = getComponent<RewardPhasesControl>();
    setShown(Screen(), false);
}

void RewardState::Pass() {
    if (mRewardPhasesControl) mRewardPhasesControl->_OnPhaseComplete();
}


} // namespace tressel
