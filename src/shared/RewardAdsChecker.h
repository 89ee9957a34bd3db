#pragma once

#include "platform/Component.h"

namespace tressel {

// Mirrors the advertising service's rewarded readiness into one process-wide flag that screens
// poll, instead of each asking the service.
class RewardAdsChecker : public Component {
public:
    // The last readiness the service reported; false until it reports.
    static bool _isRewardReady;

    // Back to a fresh process.
    static void ResetShared() { _isRewardReady = false; }

protected:
    void awake() override;
};

} // namespace tressel
