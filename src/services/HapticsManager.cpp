#include "services/HapticsManager.h"

#include "platform/Engine.h"
#include "platform/Haptics.h"

namespace tressel {

void HapticsManager::VibrateStart() {
    gameObject()->engine().scheduler().stopSequence(mPulse);
    mPulse = 0;
    if (!isVibrating) return;
    // Hidden, no pulse can run; a flag left set would keep every caller from asking again.
    if (!gameObject()->activeInHierarchy()) {
        isVibrating = false;
        return;
    }
    mPulse = sequence()
                 .then([this] { PlayMediumImpact(); })
                 .wait(kPulseSeconds)
                 .then([this] { isVibrating = false; })
                 .start();
    if (mPulse == 0) isVibrating = false;
}

void HapticsManager::VibrateStop() {
    isVibrating = false;
    gameObject()->engine().scheduler().stopSequence(mPulse);
    mPulse = 0;
}

void HapticsManager::onDisable() {
    // Hiding stops the pulse sequence before it clears the flag; clear it here so the tools
    // are not locked out of pulses for good.
    isVibrating = false;
    mPulse = 0;
}

void HapticsManager::PlayLightImpact() {
    if (vibration) vibration->lightImpact();
}

void HapticsManager::PlayMediumImpact() {
    if (vibration) vibration->mediumImpact();
}

void HapticsManager::PlayHardImpact() {
    if (vibration) vibration->heavyImpact();
}

} // namespace tressel
