/*
 * Polls the shared ad-ready flag on a timer and applies it to the button on the same object,
 * logging through a per-track flag that the salon screen holds.
 */
#include "meta/SalonWatchAdReadiness.h"

#include "meta/ScreenHelpers.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "shared/RewardAdsChecker.h"

namespace tressel {

void SalonWatchAdReadiness::update() {
    if (SalonUi::IsMaxed(mTrack)) return;
    timeSpent += Time::deltaTime();
    if (timeSpent < timeCheckDuration) return;
    timeSpent = 0;
    auto* button = getComponent<Button>();
    if (RewardAdsChecker::_isRewardReady) {
        if (salonUi) {
            // Held by reference, so setting it below marks the track as logged in the screen
            // itself and later checks skip the event.
            bool& logged = salonUi->ImpressionFlag(mTrack);
            if (!logged) {
                salonUi->SendAnalyticsEvent("rvImpression", 1);
                logged = true;
            }
        }
        screen::setInteractable(button, true);
        screen::setBackdrop(button, screen::kNormal);
    } else {
        screen::setInteractable(button, false);
        screen::setBackdrop(button, screen::kGrey);
    }
}

} // namespace tressel
