/*
 * Names the six reward phases; the order they are shown in comes from RewardPhasesControl::PHASES,
 * not from these numbers.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace tressel {

enum class RewardPhase : std::int32_t {
    Celebration = 0,
    Scoring = 1,
    ItemUnlock = 2,
    ToolsUnlock = 3,
    FreePaintUnlock = 4,
    TipJar = 5,
};

std::string_view EnumName(RewardPhase phase);

} // namespace tressel
