#pragma once

#include "progression/Tool.h"
#include "rewards/RewardState.h"

namespace tressel {

// Offers the salon tool that unlocks on the level now starting, unless the player owns it.
class ToolUnlockState : public RewardState {
public:
    GameObject* mToolUnlockUi = nullptr;
    // The offered tool's number: its enumeration value + 1.
    int currentToolIndex = 0;
    Tool shownTool{};

    void OnEnter() override;
    void OnExit() override;

private:
    bool CheckIfToolIsValid(const Tool& tool) const;

protected:
    GameObject* Screen() const override { return mToolUnlockUi; }
};

} // namespace tressel
