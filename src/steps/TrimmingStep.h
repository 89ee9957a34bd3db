#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <vector>

namespace tressel {

class Animator;
class GameObject;
class PhaseController;

// The trimming step: hands the current hair's cut line to the scissors, and once the cut is
// done flies them out, praises, removes the trimmed part and offers the Next button, which ends
// the phase (after an interstitial on most levels).
class TrimmingStep : public Component {
public:
    PhaseController* mPlayPhasesControl = nullptr;
    GameObject* trimmer = nullptr; // the scissors object, carrying the Trimmer
    std::vector<GameObject*> endMessages;
    Animator* anim_scissorParent = nullptr;
    GameObject* tutSign = nullptr;
    GameObject* progBar = nullptr;
    GameObject* restPos = nullptr;
    GameObject* nextBtn = nullptr;

    void _onHairSpawned();
    // The clean-up after a finished cut.
    void OnTrimmingEnd();
    void ShowMessages();
    void StepCompleted();
    void ShowInterstitial();

protected:
    void onEnable() override;

private:
    void AdFinished(std::uint64_t showing);
    std::uint64_t mShowing = 0;
};

} // namespace tressel
