#pragma once

#include "progression/Item.h"

namespace tressel {

// Progress towards the next style or colour unlock.
struct UnlockInfo {
    // Share of the way from the last unlock to the next, counted before the current level.
    float unlockProgressRatio = 0.0f;
    // Invalid when nothing is left to unlock.
    Item nextItem;
    // Level of the last unlock at or before the current level.
    int lower_bound = 0;
    // Level at which nextItem unlocks.
    int upper_bound = 0;
    // The same share counted with the current level done.
    float unlockDoneProgressRatio = 0.0f;
};

} // namespace tressel
