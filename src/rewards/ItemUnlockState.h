#pragma once

#include "progression/Item.h"
#include "rewards/RewardState.h"

namespace tressel {

// Presents the style or colour that unlocks on the level now starting.
class ItemUnlockState : public RewardState {
public:
    GameObject* mItemUnlockUi = nullptr;
    // The item given to the screen on the last entry that showed it.
    Item shownItem{};

    void OnEnter() override;
    void OnExit() override;

protected:
    GameObject* Screen() const override { return mItemUnlockUi; }
};

} // namespace tressel
