/*
 * Turns the enumerator name of a style or colour into text for the player, with underscores made
 * spaces and an unset side left empty.
 */
#include "progression/Item.h"

#include <algorithm>

namespace tressel {

namespace {
std::string Displayed(std::string_view name) {
    std::string text(name);
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}
} // namespace

std::string Item::StyleName() const { return mHairStyle ? Displayed(EnumName(*mHairStyle)) : std::string{}; }

std::string Item::ColorName() const { return mHairColor ? Displayed(EnumName(*mHairColor)) : std::string{}; }

} // namespace tressel
