/*
 * Passes the press of the next control on to the reward sequence as a finished phase.
 */
#include "rewards/CelebrationUi.h"

#include "rewards/RewardPhasesControl.h"

namespace tressel {

void CelebrationUi::NextStep() {
    if (_rewardPhasesControl) _rewardPhasesControl->_OnPhaseComplete();
}

} // namespace tressel
