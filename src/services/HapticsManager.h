#pragma once

#include "platform/Component.h"

#include <cstdint>

namespace tressel {

class HapticFeedback;

// Turns a steady stream of pulse requests from a dragging finger into medium pulses at most one
// every 0.075 s, and plays single impacts. Callers ask only while isVibrating is false, and set
// it before calling VibrateStart().
class HapticsManager : public Component {
public:
    static constexpr float kPulseSeconds = 0.075f;

    bool isVibrating = false;
    HapticFeedback* vibration = nullptr; // scene reference

    void VibrateStart();
    void VibrateStop();
    void PlayLightImpact();
    void PlayMediumImpact();
    void PlayHardImpact();

protected:
    void onDisable() override;

private:
    std::uint64_t mPulse = 0;
};

} // namespace tressel
