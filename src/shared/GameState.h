/*
 * Numbers the top-level states 0 to 6 and declares their name lookup.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace tressel {

enum class GameState : std::int32_t {
    Hub = 0,
    Play = 1,
    Items = 2,
    Tools = 3,
    Salon = 4,
    Settings = 5,
    Collection = 6,
};

std::string_view EnumName(GameState state);

} // namespace tressel
