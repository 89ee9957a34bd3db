/*
 * Numbers the languages and converts between number, enumerator and name. The values run from 0
 * without gaps, and both helpers rely on that: one indexes a name table, the other casts after a
 * range check.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tressel {

// The languages the game knows. The numbers are shared with LanguageShortForm.
enum class LocalizationLanguageEnum : std::int32_t {
    English = 0,
    Chinese_Traditional = 1,
    Chinese_Simplified = 2,
    French = 3,
    German = 4,
    Italian = 5,
    Japanese = 6,
    Korean = 7,
    Portuguese_Brazil = 8,
    Russian = 9,
    Spanish_Spain = 10,
    Turkish = 11,
};

// Exclusive upper limit of both range checks below; it has to grow together with the enum and the
// name table.
inline constexpr int kLocalizationLanguageCount = 12;

// Empty for a value outside the list.
inline constexpr std::string_view EnumName(LocalizationLanguageEnum language) {
    // Ordered by enum value: index 7 must be Korean.
    constexpr std::string_view names[] = {
        "English", "Chinese_Traditional", "Chinese_Simplified", "French", "German",        "Italian",
        "Japanese", "Korean",             "Portuguese_Brazil",  "Russian", "Spanish_Spain", "Turkish",
    };
    const auto v = static_cast<std::int64_t>(language);
    return (v >= 0 && v < kLocalizationLanguageCount) ? names[v] : std::string_view{};
}

inline constexpr std::optional<LocalizationLanguageEnum> LocalizationLanguageFromValue(std::int64_t value) {
    // Tested at 64 bits, before the cast narrows: 11 gives Turkish, 12 and -1 give none.
    if (value < 0 || value >= kLocalizationLanguageCount) return std::nullopt;
    return static_cast<LocalizationLanguageEnum>(value);
}

} // namespace tressel
