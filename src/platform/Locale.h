#pragma once

#include <string>
#include <string_view>

namespace tressel {

// The engine's own view of the device language: a coarse list, as the phone's settings name it.
// Portuguese and Spanish carry no country here; callers that care ask the locale as well.
enum class SystemLanguage {
    Unknown,
    English,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Arabic,
    Other,
};

std::string_view EnumName(SystemLanguage language);

// A locale as the platform reports it: ISO language in lower case ("pt") and country in upper
// case ("BR"); either may be empty.
struct LocaleInfo {
    std::string language;
    std::string country;
    bool operator==(const LocaleInfo&) const = default;
};

// The platform's default-locale query. Headless, the device is the process environment: the
// first non-empty of LC_ALL, LC_MESSAGES, LANG, read as POSIX does ("pt_BR.UTF-8@euro").
// The program may override it (its --lang option); the override wins over the environment.
class Locale {
public:
    // The override if one is set, else the environment. Unreadable values ("C", "POSIX", "",
    // "12_34") give empty strings, which is what the phone answers when the query fails.
    static LocaleInfo getDefault();

    // Reads a locale name: "pt_BR.UTF-8", "pt-BR", "ja", "zh_Hant_TW". Nothing usable gives empties.
    static LocaleInfo parse(std::string_view name);

    // Takes a locale name as parse() reads it ("pt_BR", "ja"); an empty name clears the override.
    static void setOverride(std::string_view name);
    static void clearOverride();
    static bool hasOverride();

    // The engine's system-language value, derived from the default locale.
    static SystemLanguage systemLanguage();
    static SystemLanguage systemLanguageOf(const LocaleInfo& locale);
};

} // namespace tressel
