#pragma once

#include "platform/Component.h"

namespace tressel {

class GameObject;
class RewardPhasesControl;

// The celebration screen: its next control ends the phase.
class CelebrationUi : public Component {
public:
    GameObject* btn_next = nullptr;
    RewardPhasesControl* _rewardPhasesControl = nullptr;

    void NextStep();
};

} // namespace tressel
