/*
 * Picks a language from the device locale and the configuration, loads that language's map of keys
 * to texts, and answers lookups from it. awake makes the first instance the shared one, then sets
 * language, font and texts in that order, since the later two depend on the language. A load
 * empties the map, tries the requested file and falls back to English. Lookups by English text
 * normalise it first and hand it back unchanged when no usable translation exists, with
 * reportMissing telling analytics. Debug_ChangeLanguage repeats the font and text steps, then
 * raises onLanguageChanged so that labels ask again.
 */
#include "localization/LocalizationManager.h"

#include "localization/FormatText.h"
#include "localization/LanguageShortForm.h"
#include "localization/LocalizationData.h"
#include "localization/Utf8Text.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Locale.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/Services.h"

#include <algorithm>
#include <vector>

namespace tressel {

namespace {

constexpr const char* kPrefix = "QX_DEBUG:: ";
const std::string kEnglishFile = "localization_en";

using TextMap = std::map<std::string, std::string, std::less<>>;

} // namespace

LocalizationManager* LocalizationManager::Instance = nullptr;
Event<> LocalizationManager::onLanguageChanged;

// Instance and its loaded texts stay as they are; listeners connected before this call have to
// subscribe again.
void LocalizationManager::ResetShared() {
    onLanguageChanged.clear();
    ResetFormatTextReports();
}

void LocalizationManager::awake() {
    // A second instance returns before it touches language, font or texts, so the first one keeps
    // serving.
    if (Instance && Instance != this) {
        gameObject()->engine().destroy(this);
        return;
    }
    Instance = this;
    gameObject()->engine().dontDestroyOnLoad(gameObject());
    mLanguage = GetSystemLanguage();
    DebugLog("InitLocalization -> Language = " + std::string(EnumName(mLanguage)));
    mFont = GetLocalizedFont();
    LoadLocalizationText(mLanguage);
}

void LocalizationManager::onDestroy() {
    // The comparison keeps a duplicate on its way out from clearing the pointer to the surviving
    // instance.
    if (Instance == this) Instance = nullptr;
}

// The locale's language counts only if the configuration has an entry for it with isEnabled set.
// With Korean listed but disabled, a Korean device starts in English. English itself needs no
// entry, being the result of every failed check.
LocalizationLanguageEnum LocalizationManager::GetSystemLanguage() const {
    const LocalizationLanguageEnum result = LanguageForLocale(Locale::getDefault());
    if (!_localizationConfig) return LocalizationLanguageEnum::English;
    const auto& list = _localizationConfig->arrayOfSupportedLanguages;
    const bool enabled = std::any_of(list.begin(), list.end(), [&](const LanguageInfo& info) {
        return info.longLanForm == result && info.isEnabled;
    });
    return enabled ? result : LocalizationLanguageEnum::English;
}

std::optional<LocalizationLanguageEnum> LocalizationManager::TranslationForLocale(const LocaleInfo& locale) {
    const LocalizationLanguageEnum result = LanguageForLocale(locale);
    // LanguageForLocale answers English both for a match and for no match, so the locale is
    // checked again here. "pt" with country "PT" gives none unless the system language is English;
    // "en" gives English for any country.
    if (result == LocalizationLanguageEnum::English && locale.language != "en" &&
        Locale::systemLanguageOf(locale) != SystemLanguage::English)
        return std::nullopt;
    return result;
}

// Where a row names both, the system language or the locale's code is enough by itself. The code
// "zh" also needs country TW or CN, so "zh" with "HK" depends on the system language and otherwise
// ends as English.
LocalizationLanguageEnum LocalizationManager::LanguageForLocale(const LocaleInfo& locale) {
    using L = LocalizationLanguageEnum;
    using S = SystemLanguage;
    const std::string& lang = locale.language;
    const std::string& country = locale.country;
    const S sys = Locale::systemLanguageOf(locale);

    // First matching row wins. Portuguese and Spanish go by the locale alone, so Portugal and
    // Mexico (say) fall through to English rather than to the Brazilian or Spanish files.
    L result = L::English;
    // Tested first, so a system language of English wins over a different language code.
    if (sys == S::English || lang == "en") result = L::English;
    else if (sys == S::ChineseTraditional || (lang == "zh" && country == "TW")) result = L::Chinese_Traditional;
    else if (sys == S::ChineseSimplified || (lang == "zh" && country == "CN")) result = L::Chinese_Simplified;
    else if (sys == S::French || lang == "fr") result = L::French;
    else if (sys == S::German || lang == "de") result = L::German;
    else if (sys == S::Italian || lang == "it") result = L::Italian;
    else if (sys == S::Japanese || lang == "ja") result = L::Japanese;
    else if (sys == S::Korean || lang == "ko") result = L::Korean;
    else if (lang == "pt" && country == "BR") result = L::Portuguese_Brazil;
    else if (sys == S::Russian || lang == "ru") result = L::Russian;
    else if (lang == "es" && country == "ES") result = L::Spanish_Spain;
    else if (sys == S::Turkish || lang == "tr") result = L::Turkish;
    return result;
}

// Reads mLanguage, which must be set before the call. An entry without a font gives null after the
// error, not defaultFont; the default serves languages that have no entry.
const FontAsset* LocalizationManager::GetLocalizedFont() const {
    if (!_localizationConfig) return nullptr;
    if (const LanguageInfo* info = _localizationConfig->Find(mLanguage)) {
        if (!info->font) Log::error(std::string(kPrefix) + "Localization:: please set font for " + std::string(EnumName(mLanguage)));
        return info->font;
    }
    return _localizationConfig->defaultFont;
}

void LocalizationManager::LoadLocalizationText(LocalizationLanguageEnum language) {
    _localizationFileName = TranslationFileName(language);
    LoadLocalizedTexts(_localizationFileName);
}

void LocalizationManager::LoadLocalizedTexts(const std::string& localizationFileName) {
    // Emptied before any read, so if English fails too, no texts of the previous language remain
    // and lookups by English text return their keys.
    _localizedTexts = TextMap();
    std::string source = localizationFileName;
    if (!Resources::load<TextAsset>(source)) {
        Log::warning(std::string(kPrefix) + "LoadLocalizedTexts -> translation file '" + source +
                     "' not found, loading " + kEnglishFile);
        // Switching the source here also keeps the check below from reading English a second time.
        source = kEnglishFile;
    }
    // English stands in for a file from which nothing could be read, so no screen shows bare keys.
    if (!readInto(source, localizationFileName) && source != kEnglishFile) {
        Log::warning(std::string(kPrefix) + "LoadLocalizedTexts -> nothing read from '" + source + "', loading " +
                     kEnglishFile);
        readInto(kEnglishFile, localizationFileName);
    }
    _loadedJsonFileName = localizationFileName;
}

bool LocalizationManager::readInto(const std::string& resourceName, const std::string& requestedName) {
    const TextAsset* asset = Resources::load<TextAsset>(resourceName);
    if (!asset) {
        Log::error(std::string(kPrefix) + "LoadLocalizedTexts -> translation file '" + resourceName +
                   "' not found (asked for '" + requestedName + "')");
        return false;
    }
    const LocalizationData::ReadResult read = LocalizationData::FromJson(asset->text);
    // A reported problem does not end the read: items that came through are still used. The
    // severity separates a file that was readable despite the problem from one that was not.
    if (!read.problem.empty()) {
        const std::string line = std::string(kPrefix) + "LoadLocalizedTexts -> translation file '" + resourceName +
                                 "': " + read.problem;
        if (read.readable) Log::warning(line);
        else Log::error(line);
    }
    TextMap texts;
    for (const LocalizationItem& item : read.data.items) {
        // The first item with a key wins; a later one is logged and dropped, even if its value
        // differs.
        if (texts.count(item.key)) {
            Log::warning(std::string(kPrefix) + "LoadLocalizedTexts -> [Warning] key = " + item.key + " already exists!");
            continue;
        }
        texts.emplace(item.key, item.value);
    }
    if (texts.empty()) return false;
    _localizedTexts = std::move(texts);
    return true;
}

// Takes the key as given, case included. An entry with an empty value comes back as an empty
// string, not as none, unlike in the lookup by English text.
std::optional<std::string> LocalizationManager::GetLocalizedValue(std::string_view key) const {
    auto it = _localizedTexts.find(key);
    if (it == _localizedTexts.end()) return std::nullopt;
    return it->second;
}

// "  Play Now \n" becomes "play now". Keys from the file are stored as written, so one with a
// capital letter is found by GetLocalizedValue but not through this form.
std::string LocalizationManager::NormaliseEnglishKey(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return Utf8Text::ToLowerInvariant(Utf8Text::Trim(text));
}

std::string LocalizationManager::GetLocalizedValueByEnglishTextAsKey(const std::string& key,
                                                                      const GameObject* gameObject) {
    // Kept in a member because reportMissing reads it from there; it must be set before that call.
    _tempLocalizationKey = NormaliseEnglishKey(key);
    auto it = _localizedTexts.find(_tempLocalizationKey);
    // An empty value counts as untranslated, so a label never goes blank because of an unfilled
    // entry.
    if (it != _localizedTexts.end() && !it->second.empty()) return it->second;

    std::string_view eventName;
    if (it != _localizedTexts.end()) {
        eventName = kEventEmptyKeyValue;
        DebugLog(std::string(kPrefix) + "LocalizationManager: localizationManager_empty_key_value -> key = '" + key +
                 "' -> value for this key is empty -> RETURN the key");
    } else {
        // Numbers and prices are not translated; they are not missing either.
        if (!CheckStringContainsLetter(key)) return key;
        // Reached only by texts with a letter: "$4.99" has already returned silently, while a
        // missing "Level 5" is reported.
        eventName = kEventKeyNotExist;
        DebugLog(std::string(kPrefix) + "LocalizationManager: localizationManager_key_not_exist -> key = '" + key +
                 "' -> this key doesn't exist in the loaded translation file -> RETURN the key");
    }
    reportMissing(eventName, key, gameObject);
    return key;
}

// Describes one failed lookup. Earlier misses are not remembered here, so a label that refreshes
// again reports again.
void LocalizationManager::reportMissing(std::string_view eventName, const std::string& key,
                                        const GameObject* gameObject) {
    const std::string objectPath = gameObject ? GetObjectPath(gameObject) : std::string("null");
    // The parameter hides the member function gameObject(), hence this->. The scene is that of the
    // service's engine, and is empty if the service has no object.
    const std::string scene = this->gameObject() ? this->gameObject()->engine().activeSceneName() : std::string();
    // A machine stack would differ between builds and break transcript comparisons; the call
    // site and the asking object say where to look.
    const std::string stackTrace =
        "LocalizationManager.GetLocalizedValueByEnglishTextAsKey\n" + std::string("  for ") + objectPath;
    const AnalyticsParams params{
        {"key", key},
        {"tempLocalizedString", _tempLocalizationKey},
        {"jsonFileName", _loadedJsonFileName},
        {"missionID", Prefs::store().getInt("totalLevelIndex", 0)},
        {"vipLevelID", Prefs::store().getInt("totalVipLevelIndex", 0)},
        {"activeScenePath", scene},
        {"gameObjectPath", objectPath},
        {"stackTrace", stackTrace},
    };
    Services::analytics().LogTargetedEvent(kAnalyticsTarget, std::string(eventName), params);
}

// Parents are collected from the object up to the root, then joined in reverse: Label under Panel
// under Root gives "/Root/Panel/Label".
std::string LocalizationManager::GetObjectPath(const GameObject* obj) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = obj; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += "/" + (*it)->name();
    return path;
}

bool LocalizationManager::CheckStringContainsLetter(std::string_view stringValue) {
    return Utf8Text::ContainsLetter(stringValue);
}

// Takes any language, whether or not the configuration enables it. The event comes last because
// listeners query the service again and must meet the new language and texts.
void LocalizationManager::Debug_ChangeLanguage(LocalizationLanguageEnum _lan) {
    mLanguage = _lan;
    mFont = GetLocalizedFont();
    LoadLocalizationText(mLanguage);
    onLanguageChanged.raise();
}

// The cast only marks the parameter as used; callers still build the string they pass.
void LocalizationManager::DebugLog(const std::string& _log) { (void)_log; }

} // namespace tressel
