#pragma once

#include "platform/Component.h"

#include <vector>

namespace tressel {

class PlayPhasesControl;
class RewardPhasesControl;

// The turning figure of the celebration screen: the customer's look rebuilt from the draws the
// phase controller keeps and from the finished hair. It removes itself when the rewards end.
class TurningCharacter : public Component {
public:
    GameObject* SC = nullptr;
    GameObject* UC = nullptr;
    GameObject* VC = nullptr;
    GameObject* SC_freePaint = nullptr;
    GameObject* UC_freePaint = nullptr;
    GameObject* VC_freePaint = nullptr;
    std::vector<GameObject*> foreHead;
    std::vector<GameObject*> dresses;
    std::vector<GameObject*> accessories;
    std::vector<GameObject*> extensions;
    std::vector<GameObject*> hairProps;
    std::vector<GameObject*> sunglasses;
    GameObject* earings = nullptr;
    GameObject* gems = nullptr;
    GameObject* handBag = nullptr;
    GameObject* scarf = nullptr;

    // The final-hair object shown; none with an extension.
    GameObject* currHair = nullptr;
    PlayPhasesControl* mPlayPhasesControl = nullptr;
    RewardPhasesControl* mRewardPhasesControl = nullptr;

protected:
    void awake() override;
    void onEnable() override;
};

} // namespace tressel
