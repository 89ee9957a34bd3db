/*
 * Turns level numbers and pass counts into days, unlocks, running levels and coin rewards by
 * walking the Config tables from the front. Sums are done in 64 bits and narrowed through
 * Saturate. Tool unlock levels and the VIP reward also depend on Economy::current(), so their
 * answers follow whichever economy is active.
 */
#include "progression/ProgressUtils.h"

#include "progression/Config.h"
#include "progression/Economy.h"
#include "progression/Progress.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tressel {

int ProgressUtils::Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int ProgressUtils::GetMilestoneFromLevel(int level) {
    const auto& table = Config::LEVELS_PER_MILESTONE;
    // Zero-based, so level 7 gives 6: the sums 3 and 6 do not exceed it, 10 does, and the answer
    // is day 3.
    const std::int64_t k = static_cast<std::int64_t>(level) - 1;
    std::int64_t sum = 0;
    std::size_t i = 0;
    while (true) {
        if (i == table.size()) {
            const std::int64_t last = table.back();
            // Past the table each day repeats the last length; the + 1 counts the day that k
            // itself falls in.
            return Saturate(static_cast<std::int64_t>(table.size()) + (k - sum) / last + 1);
        }
        sum += table[i];
        ++i;
        if (sum > k) return static_cast<int>(i);
    }
}

// Inverse of GetMilestoneFromLevel: milestone 3 gives 1 + 3 + 3 = 7. Milestones of 1 or below give
// level 1.
int ProgressUtils::GetFirstLevelOfMilestone(int milestone) {
    const auto& table = Config::LEVELS_PER_MILESTONE;
    const std::int64_t n = static_cast<std::int64_t>(milestone) - 1;
    const auto size = static_cast<std::int64_t>(table.size());
    std::int64_t first = 1;
    for (std::int64_t i = 0; i < n && i < size; ++i) first += table[static_cast<std::size_t>(i)];
    if (n > size) first += table.back() * (n - size);
    return Saturate(first);
}

int ProgressUtils::GetLevelOfLastItemUnlock(int currentLevel) {
    const auto& rows = Config::ITEM_UNLOCK_LEVELS;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].level == currentLevel) return currentLevel;
        // Relies on rows sorted by ascending level: the first row beyond currentLevel means the
        // previous one was the last unlock. Before the first row the answer is level 1.
        if (rows[i].level > currentLevel) return i == 0 ? 1 : rows[i - 1].level;
    }
    return rows.back().level;
}

std::pair<Item, int> ProgressUtils::GetNextItemToUnlock(int currentLevel, int levelMultiplier) {
    const auto& rows = Config::ITEM_UNLOCK_LEVELS;
    if (levelMultiplier == 0) {
        for (const auto& row : rows)
            if (row.level > currentLevel) return {row.item, row.level};
    }
    return {Item{}, rows.back().level};
}

Item ProgressUtils::GetItemToUnlockOnLevel(int currentLevel, int levelMultiplier) {
    if (levelMultiplier != 0) return Item{};
    // Widened before adding, since the largest int plus one would overflow.
    const std::int64_t next = static_cast<std::int64_t>(currentLevel) + 1;
    for (const auto& row : Config::ITEM_UNLOCK_LEVELS)
        if (row.level == next) return row.item;
    return Item{};
}

Tool ProgressUtils::GetToolsToUnlockOnLevel(int currentLevel, int levelMultiplier) {
    if (levelMultiplier != 0) return Tool{};
    const std::int64_t next = static_cast<std::int64_t>(currentLevel) + 1;
    for (const auto& row : Config::TOOL_UNLOCK_LEVELS)
        if (Economy::current().toolUnlockLevel(row) == next) return row.tool;
    return Tool{};
}

int ProgressUtils::AddSaturating(int a, std::int64_t b) { return Saturate(std::int64_t{a} + b); }

int ProgressUtils::RunningLevel(int currentLevel, int levelMultiplier) {
    return Saturate(std::int64_t{currentLevel} + std::int64_t{Config::TOTAL_LEVELS} * levelMultiplier);
}

int ProgressUtils::GetVipLevelReward() {
    // Instance() loads the stored record if this is its first access.
    const Progress& p = Progress::Instance();
    const Economy& e = Economy::current();
    return Saturate(std::int64_t{e.vipRewardPerPass} * p.LevelMultiplier() + std::int64_t{e.vipRewardPerVip} * p.CurrentVipLevel() +
                    e.vipRewardBase);
}

} // namespace tressel
