#pragma once

#include "platform/Component.h"
#include "progression/CustomerRequest.h"

#include <string>
#include <vector>

namespace tressel {

class PlayPhasesControl;
class RewardPhasesControl;

// The customer figure: dressed at random when made (the draws are kept in the phase
// controller for the celebration's figure), wearing the arriving hair through the visit, and
// once the rewards end, the finished hair, accessory or extension and prop; then it walks out.
class Character : public Component {
public:
    // ---- scene parts, set in the template ----
    std::vector<GameObject*> messyHair;
    std::vector<GameObject*> forehead;
    std::vector<GameObject*> dresses;
    std::vector<GameObject*> accessories;
    std::vector<GameObject*> extensions;
    std::vector<GameObject*> hairProps;
    // Final hair of the three cuts, six child groups of meshes each; SC is also the straight
    // arriving hair.
    GameObject* SC = nullptr;
    GameObject* UC = nullptr;
    GameObject* VC = nullptr;
    GameObject* SC_freePaint = nullptr;
    GameObject* UC_freePaint = nullptr;
    GameObject* VC_freePaint = nullptr;
    std::vector<GameObject*> sunglasses;
    // Two coloured children each.
    GameObject* earings = nullptr;
    GameObject* gems = nullptr;
    // Material slots: top, bottom, middle.
    GameObject* handBag = nullptr;
    GameObject* scarf = nullptr;

    // ---- own state ----
    CustomerRequest request{};
    int currMessyHairIndex = 0;
    PlayPhasesControl* mPlayPhasesControl = nullptr;
    RewardPhasesControl* mRewardPhasesControl = nullptr;

    void MoveCharaterOut();
    void CharacterMovedIn();
    void CharacterMovedOut();

    bool onAnimationEvent(const std::string& function) override;

    // What the figure shows of its finished look: the final-hair object's name ("UC",
    // "SC_freePaint"; empty when none is shown), and the indices of the accessory, extension and
    // prop shown (-1 for none).
    struct Look {
        std::string hair;
        int accessory = -1;
        int extension = -1;
        int prop = -1;
    };
    Look ShownLook() const;

protected:
    void awake() override;

private:
    void Dress();
    void DressVip();
    void OnRewardsComplete();
    GameObject* FinalHair() const;
    void PutOnFinalHair(GameObject* h);
    void PutOnExtension();
};

} // namespace tressel
