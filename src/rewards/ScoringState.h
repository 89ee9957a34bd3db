#pragma once

#include "rewards/RewardState.h"

namespace tressel {

// The scoring screen (ScoringUi on its root): shown on entry, hidden with its stars on exit.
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
