/*
 * Decides on entry whether there is a style or colour to present, then either hands it to the item
 * screen or passes the phase.
 */
#include "rewards/ItemUnlockState.h"

#include "platform/GameObject.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "rewards/ItemUnlockUi.h"

namespace tressel {

void ItemUnlockState::OnEnter() {
    const Progress& p = Progress::Instance();
    // The lookup is made for the level before the current one: with CurrentLevel() at 5 it asks
    // for level 4.
    const Item item = ProgressUtils::GetItemToUnlockOnLevel(p.CurrentLevel() - 1, p.LevelMultiplier());
    // Passing leaves shownItem as it was, so it may still hold an earlier entry's item.
    if (!item.IsValid() || p.IS_VIP_PROGRESS()) {
        Pass();
        return;
    }
    setShown(mItemUnlockUi, true);
    shownItem = item;
    if (auto* ui = mItemUnlockUi ? mItemUnlockUi->getComponent<ItemUnlockUi>() : nullptr) ui->ShowData(item);
}

void ItemUnlockState::OnExit() { setShown(mItemUnlockUi, false); }

} // namespace tressel
