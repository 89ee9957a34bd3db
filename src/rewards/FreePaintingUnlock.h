#pragma once

#include "platform/Component.h"

namespace tressel {

class GameObject;
class RewardPhasesControl;

// The free-painting unlock screen. The phase sequence keeps it but never shows it.
class FreePaintingUnlock : public Component {
public:
    GameObject* raysBlue = nullptr;
    GameObject* raysPurple = nullptr;
    RewardPhasesControl* _rewardPhasesControl = nullptr;

    void Claim();

protected:
    void update() override;
};

} // namespace tressel
