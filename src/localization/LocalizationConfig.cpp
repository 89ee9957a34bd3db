/*
 * Builds the default language list by counting through the enum values and finds entries by a
 * linear search.
 */
#include "localization/LocalizationConfig.h"

namespace tressel {

LocalizationConfig::LocalizationConfig() {
    arrayOfSupportedLanguages.reserve(kLocalizationLanguageCount);
    // The same number is cast to both enums, so their numbering must stay in step; 7, for
    // instance, gives the short form kr.
    for (int i = 0; i < kLocalizationLanguageCount; ++i) {
        LanguageInfo info;
        info.longLanForm = static_cast<LocalizationLanguageEnum>(i);
        info.shortTextForm = static_cast<LanguageShortForm>(i);
        info.name = std::string(EnumName(info.longLanForm));
        info.isEnabled = info.longLanForm == LocalizationLanguageEnum::English;
        arrayOfSupportedLanguages.push_back(std::move(info));
    }
}

// Disabled entries are found too. The pointer leads into the vector, so adding or removing entries
// can invalidate it.
const LanguageInfo* LocalizationConfig::Find(LocalizationLanguageEnum language) const {
    for (const LanguageInfo& info : arrayOfSupportedLanguages)
        if (info.longLanForm == language) return &info;
    return nullptr;
}

LanguageInfo* LocalizationConfig::Find(LocalizationLanguageEnum language) {
    for (LanguageInfo& info : arrayOfSupportedLanguages)
        if (info.longLanForm == language) return &info;
    return nullptr;
}

} // namespace tressel
