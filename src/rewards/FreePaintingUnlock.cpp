/*
 * Turns the screen's two rays on every update and, on a claim, records the unlock and ends the
 * current phase.
 */
#include "rewards/FreePaintingUnlock.h"

#include "progression/Progress.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/RewardScreenHelpers.h"

namespace tressel {

void FreePaintingUnlock::update() { RewardScreen::TurnRays(raysBlue, raysPurple); }

void FreePaintingUnlock::Claim() {
    // Set before the phase ends, so whatever the completion triggers already sees the flag.
    Progress::Instance().SetIsFreePaintUnlockShown(true);
    if (_rewardPhasesControl) _rewardPhasesControl->_OnPhaseComplete();
}

} // namespace tressel
