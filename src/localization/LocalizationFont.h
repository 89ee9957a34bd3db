#pragma once

#include "localization/LocalizationLanguageEnum.h"

namespace tressel {

struct FontAsset;

// A language with its font. Kept for the authoring data; nothing in the running game reads it.
struct LocalizationFont {
    LocalizationLanguageEnum language = LocalizationLanguageEnum::English;
    const FontAsset* font = nullptr;
};

} // namespace tressel
