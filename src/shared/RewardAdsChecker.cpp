/*
 * Copies each rewarded readiness change the ad service announces into the static flag.
 */
#include "shared/RewardAdsChecker.h"

#include "platform/Services.h"

namespace tressel {

bool RewardAdsChecker::_isRewardReady = false;

void RewardAdsChecker::awake() {
    listen(Services::ads().RewardedReadyChanged, [](bool ready) { _isRewardReady = ready; });
}

} // namespace tressel
