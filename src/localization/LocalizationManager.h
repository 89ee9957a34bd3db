#pragma once

#include "localization/LocalizationConfig.h"
#include "localization/LocalizationLanguageEnum.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Locale.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tressel {

struct FontAsset;
class GameObject;

// The one localization service: at creation it works out the device language, picks its font
// and loads its translation file. Texts are then found by a fixed key or by the English text a
// label shows. Lives on an object that survives scene changes; a second one removes itself.
class LocalizationManager : public Component {
public:
    static LocalizationManager* Instance;
    // Raised after every language change; process-wide.
    static Event<> onLanguageChanged;

    // Clears the process-wide event and the format reports (independent runs in one process).
    static void ResetShared();

    // Set by the content; none reads as a configuration without entries (English, no font).
    const LocalizationConfig* _localizationConfig = nullptr;

    std::string _localizationFileName;
    std::map<std::string, std::string, std::less<>> _localizedTexts;
    // The name the last load asked for, also when English was loaded in its place.
    std::string _loadedJsonFileName;
    std::string _tempLocalizationKey;

    LocalizationLanguageEnum Language() const { return mLanguage; }
    const FontAsset* Font() const { return mFont; }

    // The device language mapped onto the twelve; English unless the configuration enables it.
    LocalizationLanguageEnum GetSystemLanguage() const;
    // The translation a locale picks before the configuration is asked (English when none fits).
    static LocalizationLanguageEnum LanguageForLocale(const LocaleInfo& locale);
    // None when no translation fits the locale (the game then shows English).
    static std::optional<LocalizationLanguageEnum> TranslationForLocale(const LocaleInfo& locale);
    // The font the configuration gives for Language(), its default when it has no entry.
    const FontAsset* GetLocalizedFont() const;

    void LoadLocalizationText(LocalizationLanguageEnum language);
    // A file that is missing, or from which nothing reads, is replaced by English.
    void LoadLocalizedTexts(const std::string& localizationFileName);

    // The value stored under exactly `key`; none when the file lacks it (callers fall back).
    std::optional<std::string> GetLocalizedValue(std::string_view key) const;
    // The translation of an English label text shown by `gameObject` (may be none). A text
    // without a translation comes back unchanged and is reported to analytics.
    std::string GetLocalizedValueByEnglishTextAsKey(const std::string& key, const GameObject* gameObject);

    // "/Root/Child/…/obj"; empty for none.
    static std::string GetObjectPath(const GameObject* obj);
    static bool CheckStringContainsLetter(std::string_view stringValue);
    // The lookup key of an English text: one final line break dropped, trimmed, lower case.
    static std::string NormaliseEnglishKey(std::string_view text);

    void Debug_ChangeLanguage(LocalizationLanguageEnum _lan);
    // Progress lines of the service; deliberately silent.
    void DebugLog(const std::string& _log);

    // Events this service reports to analytics, and their target.
    static constexpr std::string_view kEventKeyNotExist = "localizationManager_key_not_exist";
    static constexpr std::string_view kEventEmptyKeyValue = "localizationManager_empty_key_value";
    static constexpr int kAnalyticsTarget = 4;

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool readInto(const std::string& resourceName, const std::string& requestedName);
    void reportMissing(std::string_view eventName, const std::string& key, const GameObject* gameObject);

    LocalizationLanguageEnum mLanguage = LocalizationLanguageEnum::English;
    const FontAsset* mFont = nullptr;
};

} // namespace tressel
