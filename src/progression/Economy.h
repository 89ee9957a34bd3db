#pragma once

#include "progression/Config.h"

#include <array>
#include <cstddef>
#include <vector>

namespace tressel {

// The economy's numbers as the game reads them while it plays: what a level pays, the VIP
// reward, the tip jar, the salon's prices, the tools' unlock levels and the timed event's coin
// awards. The game only reads them; they are the shipped values in every game the program or
// the library plays (only the balance lab's own players ever hold others).
struct Economy {
    // Scoring: perLevel x running level + the stars' part.
    int scorePerLevel = 5;
    int scoreThreeStars = 60;
    int scoreTwoStars = 55;
    // A VIP level's advertisement pays this many VIP rewards.
    int vipAdTimes = 5;
    // VIP reward: base + perVip x VIP levels done + perPass x passes done.
    int vipRewardBase = 115;
    int vipRewardPerVip = 85;
    int vipRewardPerPass = 8925;
    // The tip jar at the end of a day, and what its advertisement adds.
    int tipJarTips = 150;
    int tipJarAdCoins = 300;
    // Coins by upgrade level - 1, clamped to the last.
    std::array<int, 3> interiorPrices = Config::INTERIOR_PRICES;
    std::array<int, 3> wallPrices = Config::WALL_PRICES;
    std::array<int, 3> floorPrices = Config::FLOOR_PRICES;
    // By the row of Config::TOOL_UNLOCK_LEVELS.
    std::array<int, Config::TOOL_UNLOCK_LEVELS.size()> toolUnlockLevels = shippedToolLevels();
    // The timed event: the coins-only award list, the award past its end, the countdown.
    std::vector<int> timedEventCoins{100, 150, 200, 250, 300};
    int timedEventDefaultCoins = 400;
    float timedEventInterval = 120.0f;

    static const Economy& current();
    // The unlock level of a row of Config::TOOL_UNLOCK_LEVELS.
    int toolUnlockLevel(const Config::ToolUnlock& row) const;

private:
    static constexpr std::array<int, Config::TOOL_UNLOCK_LEVELS.size()> shippedToolLevels() {
        std::array<int, Config::TOOL_UNLOCK_LEVELS.size()> levels{};
        for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = Config::TOOL_UNLOCK_LEVELS[i].level;
        return levels;
    }
};

} // namespace tressel
