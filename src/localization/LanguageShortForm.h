#pragma once

#include "localization/LocalizationLanguageEnum.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tressel {

// Short forms of the languages, numbered as LocalizationLanguageEnum; the name of a value names
// the language's translation file. Korean is "kr", not "ko".
enum class LanguageShortForm : std::int32_t {
    en = 0,
    zh_TW = 1,
    zh_CN = 2,
    fr = 3,
    de = 4,
    it = 5,
    ja = 6,
    kr = 7,
    pt_BR = 8,
    ru = 9,
    es_ES = 10,
    tr = 11,
};

inline constexpr std::string_view EnumName(LanguageShortForm form) {
    constexpr std::string_view names[] = {"en", "zh_TW", "zh_CN", "fr", "de",    "it",
                                          "ja", "kr",    "pt_BR", "ru", "es_ES", "tr"};
    const auto v = static_cast<std::int64_t>(form);
    return (v >= 0 && v < kLocalizationLanguageCount) ? names[v] : std::string_view{};
}

// The short form with the same number; anything outside the list reads as English.
inline constexpr LanguageShortForm ShortFormOf(LocalizationLanguageEnum language) {
    const auto v = static_cast<std::int64_t>(language);
    return (v >= 1 && v < kLocalizationLanguageCount) ? static_cast<LanguageShortForm>(v) : LanguageShortForm::en;
}

// "localization_" + short form: the text resource holding the language's translations.
inline std::string TranslationFileName(LocalizationLanguageEnum language) {
    return "localization_" + std::string(EnumName(ShortFormOf(language)));
}

} // namespace tressel
