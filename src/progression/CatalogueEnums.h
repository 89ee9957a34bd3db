/*
 * Defines the game's catalogue as enumerations, each with a count and a function from value to
 * name. The three parts are written by hand and must agree: values run from 0 without gaps,
 * EnumCount is the last value plus 1, and the name table lists the names in value order. Adding an
 * item therefore means changing all three, at the end of the list so that existing values keep
 * their meaning. The name functions are constexpr and return views of string literals, so callers
 * need not copy or free the text.
 */
#pragma once

#include "progression/EnumTraits.h"

#include <cstdint>
#include <string_view>

namespace tressel {

// The catalogue. Enumerator names appear in resource paths and text keys
// ("Prefab/Hair/_Styles/" + name, ...), so they are spelled exactly as the content has them.
// EnumName gives the empty text for a value outside the enumeration.

// The cut shape of the customer's hair.
enum class HairCut : std::int32_t {
    SC = 0,
    UC = 1,
    VC = 2,
    ShapeD = 3,
    ShapeE = 4,
    ShapeF = 5,
};
// Valid values are 0 to 5, so a loop over the cuts runs while the index is below this count.
template <>
inline constexpr int EnumCount<HairCut> = 6;
inline constexpr std::string_view EnumName(HairCut e) {
    // Position in the table is the value: ShapeD is 3 and must stay the fourth entry. Swapping two
    // entries would still compile but give both values the wrong name.
    constexpr std::string_view names[] = {"SC", "UC", "VC", "ShapeD", "ShapeE", "ShapeF"};
    return detail::NameFrom(names, e);
}

// The colouring pattern; the colour-style number is the value plus 1.
enum class HairStyle : std::int32_t {
    Global = 0,
    Ombre = 1,
    Sombre = 2,
    Balayage = 3,
    OneTwo = 4,
    HalfNHalf = 5,
};
template <>
inline constexpr int EnumCount<HairStyle> = 6;
inline constexpr std::string_view EnumName(HairStyle e) {
    constexpr std::string_view names[] = {"Global", "Ombre", "Sombre", "Balayage", "OneTwo", "HalfNHalf"};
    return detail::NameFrom(names, e);
}

// Dye colours.
enum class HairColor : std::int32_t {
    Pink = 0,
    Brown = 1,
    Dark_Red = 2,
    Lime = 3,
    Blue = 4,
    Peach = 5,
    Light_Brown = 6,
    Purple = 7,
    Sky_Blue = 8,
    Green = 9,
    Orange = 10,
    Icy_Silver = 11,
    Electric_Yellow = 12,
    Lilac = 13,
    Dark_Blue = 14,
    Cute_Pink = 15,
    Subtle_Purple = 16,
    Aqua_Blue = 17,
    Tree_Green = 18,
    Just_Orange = 19,
    Pale_Yellow = 20,
    Plum_Purple = 21,
};
// The highest value is Plum_Purple at 21, which makes 22 colours.
template <>
inline constexpr int EnumCount<HairColor> = 22;
inline constexpr std::string_view EnumName(HairColor e) {
    // The longest table here and the easiest to get out of step: a colour left out would shift the
    // name of each one after it and leave the last value without an entry.
    constexpr std::string_view names[] = {"Pink", "Brown", "Dark_Red", "Lime", "Blue", "Peach", "Light_Brown", "Purple", "Sky_Blue", "Green", "Orange", "Icy_Silver", "Electric_Yellow", "Lilac", "Dark_Blue", "Cute_Pink", "Subtle_Purple", "Aqua_Blue", "Tree_Green", "Just_Orange", "Pale_Yellow", "Plum_Purple"};
    return detail::NameFrom(names, e);
}

// The natural hair colour a customer arrives with.
enum class BaseColor : std::int32_t {
    Color1 = 0,
    Color2 = 1,
    Color3 = 2,
    Color4 = 3,
    Color5 = 4,
};
template <>
inline constexpr int EnumCount<BaseColor> = 5;
inline constexpr std::string_view EnumName(BaseColor e) {
    constexpr std::string_view names[] = {"Color1", "Color2", "Color3", "Color4", "Color5"};
    return detail::NameFrom(names, e);
}

// Names count from 1 and values from 0, so acces10 has value 9. The short spelling is the
// content's own and has to match it.
enum class Accessory : std::int32_t {
    acces1 = 0,
    acces2 = 1,
    acces3 = 2,
    acces4 = 3,
    acces5 = 4,
    acces6 = 5,
    acces7 = 6,
    acces8 = 7,
    acces9 = 8,
    acces10 = 9,
};
template <>
inline constexpr int EnumCount<Accessory> = 10;
inline constexpr std::string_view EnumName(Accessory e) {
    constexpr std::string_view names[] = {"acces1", "acces2", "acces3", "acces4", "acces5", "acces6", "acces7", "acces8", "acces9", "acces10"};
    return detail::NameFrom(names, e);
}

// As with the accessories, the name is one ahead of the value: extension8 is 7, and 8 is already
// out of range.
enum class HairExtension : std::int32_t {
    extension1 = 0,
    extension2 = 1,
    extension3 = 2,
    extension4 = 3,
    extension5 = 4,
    extension6 = 5,
    extension7 = 6,
    extension8 = 7,
};
template <>
inline constexpr int EnumCount<HairExtension> = 8;
inline constexpr std::string_view EnumName(HairExtension e) {
    constexpr std::string_view names[] = {"extension1", "extension2", "extension3", "extension4", "extension5", "extension6", "extension7", "extension8"};
    return detail::NameFrom(names, e);
}

// Salon tools; the save numbers them from 1 (number n is value n - 1).
enum class HandGlove : std::int32_t {
    GloveA = 0,
    GloveB = 1,
    GloveC = 2,
    GloveD = 3,
    GloveE = 4,
    GloveF = 5,
};
template <>
inline constexpr int EnumCount<HandGlove> = 6;
inline constexpr std::string_view EnumName(HandGlove e) {
    constexpr std::string_view names[] = {"GloveA", "GloveB", "GloveC", "GloveD", "GloveE", "GloveF"};
    return detail::NameFrom(names, e);
}

// Numbered in the save like the gloves, but with seven entries, so saved numbers run from 1 to 7.
// A limit of six taken from the other tools would lose ApronG.
enum class Apron : std::int32_t {
    ApronA = 0,
    ApronB = 1,
    ApronC = 2,
    ApronD = 3,
    ApronE = 4,
    ApronF = 5,
    ApronG = 6,
};
template <>
inline constexpr int EnumCount<Apron> = 7;
inline constexpr std::string_view EnumName(Apron e) {
    constexpr std::string_view names[] = {"ApronA", "ApronB", "ApronC", "ApronD", "ApronE", "ApronF", "ApronG"};
    return detail::NameFrom(names, e);
}

// Spelled as the resource paths and saves have it.
enum class Sprinker : std::int32_t {
    SprinklerA = 0,
    SprinklerB = 1,
    SprinklerC = 2,
    SprinklerD = 3,
    SprinklerE = 4,
    SprinklerF = 5,
};
template <>
inline constexpr int EnumCount<Sprinker> = 6;
inline constexpr std::string_view EnumName(Sprinker e) {
    constexpr std::string_view names[] = {"SprinklerA", "SprinklerB", "SprinklerC", "SprinklerD", "SprinklerE", "SprinklerF"};
    return detail::NameFrom(names, e);
}

// Salon upgrades.
enum class Interior : std::int32_t {
    InteriorA = 0,
    InteriorB = 1,
    InteriorC = 2,
    InteriorD = 3,
    InteriorE = 4,
    InteriorF = 5,
};
template <>
inline constexpr int EnumCount<Interior> = 6;
inline constexpr std::string_view EnumName(Interior e) {
    constexpr std::string_view names[] = {"InteriorA", "InteriorB", "InteriorC", "InteriorD", "InteriorE", "InteriorF"};
    return detail::NameFrom(names, e);
}

enum class Wall : std::int32_t {
    WallA = 0,
    WallB = 1,
    WallC = 2,
    WallD = 3,
    WallE = 4,
    WallF = 5,
};
template <>
inline constexpr int EnumCount<Wall> = 6;
inline constexpr std::string_view EnumName(Wall e) {
    constexpr std::string_view names[] = {"WallA", "WallB", "WallC", "WallD", "WallE", "WallF"};
    return detail::NameFrom(names, e);
}

enum class Floor : std::int32_t {
    FloorA = 0,
    FloorB = 1,
    FloorC = 2,
    FloorD = 3,
    FloorE = 4,
    FloorF = 5,
};
template <>
inline constexpr int EnumCount<Floor> = 6;
inline constexpr std::string_view EnumName(Floor e) {
    constexpr std::string_view names[] = {"FloorA", "FloorB", "FloorC", "FloorD", "FloorE", "FloorF"};
    return detail::NameFrom(names, e);
}

// The status rules only ever answer Locked or Unlocked.
enum class ItemStatus : std::int32_t {
    Locked = 0,
    Unlocked = 1,
    Unclaimed = 2,
};
template <>
inline constexpr int EnumCount<ItemStatus> = 3;
inline constexpr std::string_view EnumName(ItemStatus e) {
    constexpr std::string_view names[] = {"Locked", "Unlocked", "Unclaimed"};
    return detail::NameFrom(names, e);
}

} // namespace tressel
