#pragma once

#include "localization/IgnoredPathsFromLocalizations.h"
#include "localization/LanguageInfo.h"
#include "localization/LocalizationLanguageEnum.h"

#include <string>
#include <vector>

namespace tressel {

struct FontAsset;

// The localization configuration asset. A new one lists all twelve languages in value order,
// without fonts, with only English enabled; the shipped asset is made by the content.
struct LocalizationConfig {
    LocalizationConfig();

    std::vector<LanguageInfo> arrayOfSupportedLanguages;
    // Authoring only: where the translation files are produced from.
    std::string googleSheet_id;
    std::string googleSheet_gid;
    LocalizationLanguageEnum editorLanguage = LocalizationLanguageEnum::English;
    // Used when no entry of the list is the language asked for.
    const FontAsset* defaultFont = nullptr;
    const IgnoredPathsFromLocalizations* ignoredPathsFromLocalizations = nullptr;

    // The first entry for the language, or none.
    const LanguageInfo* Find(LocalizationLanguageEnum language) const;
    LanguageInfo* Find(LocalizationLanguageEnum language);
};

} // namespace tressel
