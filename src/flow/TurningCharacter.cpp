#include "flow/TurningCharacter.h"

#include "platform/Engine.h"
#include "rewards/RewardPhasesControl.h"

namespace tressel {

void TurningCharacter::awake() {
    mRewardPhasesControl = gameObject()->engine().findObjectOfType<RewardPhasesControl>(true);
    if (mRewardPhasesControl)
        listen(mRewardPhasesControl->OnRewardsComplete, [this] { gameObject()->engine().destroy(gameObject()); });
}

} // namespace tressel
