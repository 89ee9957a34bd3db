#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace tressel {

class GameObject;
class PhaseController;

// The ironing step: shows the straight hair under the coloured messy strands, praises when the
// iron is done, and ends the phase from its Next button (after an interstitial on most levels).
class CombingStep : public Component {
public:
    std::vector<GameObject*> endMessages1;
    PhaseController* mPlayPhasesControl = nullptr;
    GameObject* glitter = nullptr;
    GameObject* nextBtn = nullptr;
    Vec3 startPos{};

    void ShowMessages1();
    void OnCombingDone();
    void StepCompleted();
    void ShowInterstitial();

protected:
    void awake() override;
    void onEnable() override;

private:
    void AdFinished(std::uint64_t showing);
    std::uint64_t mShowing = 0;
};

} // namespace tressel
