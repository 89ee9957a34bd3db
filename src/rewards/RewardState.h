#pragma once

#include "shared/State.h"

namespace tressel {

class GameObject;
class RewardPhasesControl;

// What the reward states share: the controller, found on their own object at creation, and a
// screen root hidden at creation.
class RewardState : public State {
public:
    RewardPhasesControl* mRewardPhasesControl = nullptr;

protected:
    void awake() override;
    virtual GameObject* Screen() const = 0;
    // The phase is done at once (from inside OnEnter).
    void Pass();
};

} // namespace tressel
