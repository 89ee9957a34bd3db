#pragma once

#include "platform/Component.h"

namespace tressel {

class RewardPhasesControl;

// The turning figure of the celebration screen; it removes itself when the rewards end.
class TurningCharacter : public Component {
public:
    RewardPhasesControl* mRewardPhasesControl = nullptr;

protected:
    void awake() override;
};

} // namespace tressel
