/*
 * Turns locale names such as "pt_BR.UTF-8" into a language and country, and maps those to a
 * SystemLanguage. A name comes from an override held for the whole process or, when none is set,
 * from the environment. Both go through the same parser, which yields an empty LocaleInfo for a
 * name it rejects, and an empty language then maps to Unknown. The environment is read again on
 * every query without an override, so nothing has to be initialised first.
 */
#include "platform/Locale.h"

#include <cstdlib>
#include <optional>

namespace tressel {

namespace {

std::optional<LocaleInfo>& overrideSlot() {
    static std::optional<LocaleInfo> slot;
    return slot;
}

// These helpers handle ASCII only and ignore the C library's current locale, so parsing gives the
// same result whatever setlocale was given.
bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

std::string_view EnumName(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::English: return "English";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Turkish: return "Turkish";
    case SystemLanguage::Arabic: return "Arabic";
    case SystemLanguage::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

LocaleInfo Locale::parse(std::string_view name) {
    // Codeset and modifier say nothing about the language.
    if (auto cut = name.find_first_of(".@"); cut != std::string_view::npos) name = name.substr(0, cut);
    std::size_t end = name.find_first_of("_-");
    std::string_view lang = name.substr(0, end);
    // Rejects "C" and "POSIX" by length, so they give an empty language rather than a made-up
    // code.
    if (lang.size() < 2 || lang.size() > 3) return {};
    for (char c : lang)
        if (!isAsciiAlpha(c)) return {};

    LocaleInfo out;
    for (char c : lang) out.language.push_back(lower(c));
    // Later parts: an optional four-letter script ("Hant"), then a region of two letters or three digits.
    while (end != std::string_view::npos) {
        // The separator lies inside name, so end + 1 is at most its size and substr cannot throw.
        // A trailing separator leaves an empty part, which ends the loop below.
        name = name.substr(end + 1);
        end = name.find_first_of("_-");
        std::string_view part = name.substr(0, end);
        bool letters = part.size() == 2 && isAsciiAlpha(part[0]) && isAsciiAlpha(part[1]);
        bool digits = part.size() == 3 && isAsciiDigit(part[0]) && isAsciiDigit(part[1]) && isAsciiDigit(part[2]);
        if (letters || digits) {
            for (char c : part) out.country.push_back(upper(c));
            break;
        }
        bool script = part.size() == 4;
        for (char c : part) script = script && isAsciiAlpha(c);
        // A script is skipped and the search goes on: "zh_Hant_TW" gives "zh" and "TW". Any other
        // part ends it with the country left empty.
        if (!script) break;
    }
    return out;
}

LocaleInfo Locale::getDefault() {
    if (overrideSlot()) return *overrideSlot();
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first variable that is not empty decides, even if it does not parse: LC_ALL=C hides
        // LANG=fr_FR and gives an empty locale.
        if (value && *value) return parse(value);
    }
    return {};
}

void Locale::setOverride(std::string_view name) {
    if (name.empty()) {
        clearOverride();
        return;
    }
    // A name that does not parse still counts as an override, holding an empty locale, so the
    // environment stays ignored until clearOverride.
    overrideSlot() = parse(name);
}

void Locale::clearOverride() { overrideSlot().reset(); }

bool Locale::hasOverride() { return overrideSlot().has_value(); }

SystemLanguage Locale::systemLanguage() { return systemLanguageOf(getDefault()); }

SystemLanguage Locale::systemLanguageOf(const LocaleInfo& locale) {
    const std::string& l = locale.language;
    if (l.empty()) return SystemLanguage::Unknown;
    if (l == "en") return SystemLanguage::English;
    if (l == "zh") {
        // Hong Kong and Macau read the traditional script, as Taiwan does.
        const std::string& c = locale.country;
        return (c == "TW" || c == "HK" || c == "MO") ? SystemLanguage::ChineseTraditional
                                                     : SystemLanguage::ChineseSimplified;
    }
    if (l == "fr") return SystemLanguage::French;
    if (l == "de") return SystemLanguage::German;
    if (l == "it") return SystemLanguage::Italian;
    if (l == "ja") return SystemLanguage::Japanese;
    if (l == "ko") return SystemLanguage::Korean;
    if (l == "pt") return SystemLanguage::Portuguese;
    if (l == "ru") return SystemLanguage::Russian;
    if (l == "es") return SystemLanguage::Spanish;
    if (l == "tr") return SystemLanguage::Turkish;
    if (l == "ar") return SystemLanguage::Arabic;
    // A language that parsed but has no enumerator, such as "nl", is Other; Unknown is kept for an
    // empty language.
    return SystemLanguage::Other;
}

} // namespace tressel
