#pragma once

#include "progression/CatalogueEnums.h"

#include <optional>
#include <string>

namespace tressel {

// One hair style or one hair colour, or nothing (the invalid default that lookups return
// when they find nothing). At most one of the two is set.
struct Item {
    std::optional<HairStyle> mHairStyle;
    std::optional<HairColor> mHairColor;

    constexpr Item() = default;
    constexpr explicit Item(HairStyle style) : mHairStyle(style) {}
    constexpr explicit Item(HairColor color) : mHairColor(color) {}

    constexpr bool IsValid() const { return mHairStyle.has_value() || mHairColor.has_value(); }
    constexpr bool IsStyle() const { return mHairStyle.has_value(); }
    constexpr bool IsColor() const { return mHairColor.has_value(); }

    // Callers test IsStyle / IsColor first; a wrong read gives the first enumerator rather than
    // undefined behaviour.
    constexpr HairStyle Style() const { return mHairStyle.value_or(HairStyle::Global); }
    constexpr HairColor Color() const { return mHairColor.value_or(HairColor::Pink); }

    // The enumerator name as shown to the player: "Dark_Red" reads "Dark Red".
    std::string StyleName() const;
    std::string ColorName() const;

    constexpr bool operator==(const Item&) const = default;
};

} // namespace tressel
