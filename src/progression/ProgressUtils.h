#pragma once

#include "progression/Item.h"
#include "progression/Tool.h"

#include <cstdint>
#include <utility>

namespace tressel {

// Progression rules that need no record (except the VIP reward, which reads the current one).
class ProgressUtils {
public:
    ProgressUtils() = delete;

    // The milestone (the day shown to the player) holding a level: days of 3, 3, 4, 5 levels,
    // then 5 each. A level of 0 or below is milestone 1.
    static int GetMilestoneFromLevel(int level);
    static int GetFirstLevelOfMilestone(int milestone);

    // Level of the last style/colour unlock at or before currentLevel (39 past the last one).
    static int GetLevelOfLastItemUnlock(int currentLevel);
    // The next style or colour to unlock and its level; invalid with level 39 when nothing is
    // left in this pass or in any later pass.
    static std::pair<Item, int> GetNextItemToUnlock(int currentLevel, int levelMultiplier);

    // What the reward phases present after currentLevel: the thing that unlocks on the level now
    // starting. Invalid when none, and always in later passes.
    static Item GetItemToUnlockOnLevel(int currentLevel, int levelMultiplier);
    static Tool GetToolsToUnlockOnLevel(int currentLevel, int levelMultiplier);

    // v held at the ends of int: damaged saves can hold any 32-bit value, so the arithmetic is done
    // wide and a large figure comes out, not undefined behaviour.
    static int Saturate(std::int64_t v);
    // a + b held at the ends of int: a damaged or long-played record never wraps around.
    static int AddSaturating(int a, std::int64_t b);
    // The running level number (currentLevel + TOTAL_LEVELS * levelMultiplier), saturated.
    static int RunningLevel(int currentLevel, int levelMultiplier);

    // Coins offered for a VIP level, from the current record.
    static int GetVipLevelReward();
};

} // namespace tressel
