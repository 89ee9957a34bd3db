/*
 * Refreshes the button from the shared ad-ready flag at intervals, not every frame.
 */
#include "shared/IsAdAvailable.h"

#include "platform/Animator.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "shared/RewardAdsChecker.h"

namespace tressel {

void IsAdAvailable::ForceDisable() {
    // Without this mark the next check in update() could make the button usable again.
    adSeen = true;
    if (auto* b = getComponent<Button>()) b->interactable = false;
    if (auto* a = getComponent<Animator>()) a->SetBool("stopShake", true);
}

void IsAdAvailable::update() {
    timeSpent += Time::deltaTime();
    if (timeSpent < timeCheckDuration) return;
    // The overshoot is dropped: with 0.2 s frames, a 0.5 s check falls every 0.6 s.
    timeSpent = 0;
    if (auto* b = getComponent<Button>()) b->interactable = RewardAdsChecker::_isRewardReady && !adSeen;
}

} // namespace tressel
