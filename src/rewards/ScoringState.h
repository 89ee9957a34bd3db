#pragma once

#include "rewards/RewardState.h"

namespace tressel {

// The scoring screen: stars and coins. The screen's own contents come with the scoring screen.
class ScoringState : public RewardState {
public:
    GameObject* mScoringUi = nullptr;
    GameObject* cameraFlash = nullptr;

    void OnEnter() override;
    void OnExit() override;

protected:
    GameObject* Screen() const override { return mScoringUi; }
};

} // namespace tressel
