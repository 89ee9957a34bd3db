#pragma once

#include "progression/EnumTraits.h"

#include <cstdint>
#include <string_view>

namespace tressel {

// The services of one customer visit, in the order they are performed. Combing is the ironing
// service: its request flag is isIroning.
enum class PlayPhase : std::int32_t {
    Trimming = 0,
    Coloring = 1,
    Washing = 2,
    Combing = 3,
    Accessory = 4,
    HairExtension = 5,
    HairProps = 6,
};
template <>
inline constexpr int EnumCount<PlayPhase> = 7;
inline constexpr std::string_view EnumName(PlayPhase e) {
    constexpr std::string_view names[] = {"Trimming", "Coloring", "Washing", "Combing", "Accessory", "HairExtension", "HairProps"};
    return detail::NameFrom(names, e);
}

} // namespace tressel
