#pragma once

#include "rewards/RewardState.h"

namespace tressel {

// Kept in the sequence, but always passed: its screen is never shown from here.
class FreePaintUnlockState : public RewardState {
public:
    GameObject* mUnlockUi = nullptr;

    void OnEnter() override { Pass(); }
    void OnExit() override { setShown(mUnlockUi, false); }

protected:
    GameObject* Screen() const override { return mUnlockUi; }
};

} // namespace tressel
