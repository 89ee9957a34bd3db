#pragma once

#include "localization/LanguageShortForm.h"
#include "localization/LocalizationLanguageEnum.h"

#include <string>

namespace tressel {

struct FontAsset;

// One language the configuration offers.
struct LanguageInfo {
    std::string name;
    LocalizationLanguageEnum longLanForm = LocalizationLanguageEnum::English;
    LanguageShortForm shortTextForm = LanguageShortForm::en;
    bool isEnabled = false;
    // A font resource; none when the configuration names no font for the language.
    const FontAsset* font = nullptr;
};

} // namespace tressel
