#pragma once

#include "platform/Component.h"
#include "progression/CustomerRequest.h"

#include <string>

namespace tressel {

class PlayPhasesControl;
class RewardPhasesControl;

// The customer figure: walks in, sits through the visit, and walks out one second after the
// rewards end. (How it dresses and shows the finished hair comes with the customer's looks.)
class Character : public Component {
public:
    CustomerRequest request{};
    PlayPhasesControl* mPlayPhasesControl = nullptr;
    RewardPhasesControl* mRewardPhasesControl = nullptr;

    void MoveCharaterOut();
    void CharacterMovedIn();
    void CharacterMovedOut();

    bool onAnimationEvent(const std::string& function) override;

protected:
    void awake() override;

private:
    void OnRewardsComplete();
};

} // namespace tressel
