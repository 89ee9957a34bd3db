#pragma once

#include "rewards/RewardState.h"

namespace tressel {

// The tips after the last level of a day.
class TipJarState : public RewardState {
public:
    static constexpr int kTips = 150;
    GameObject* mTipJarUi = nullptr;

    void OnEnter() override;
    void OnExit() override { setShown(mTipJarUi, false); }

protected:
    GameObject* Screen() const override { return mTipJarUi; }
};

} // namespace tressel
