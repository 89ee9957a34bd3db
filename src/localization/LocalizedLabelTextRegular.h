#pragma once

#include "localization/LanguageFollower.h"

#include <string>

namespace tressel {

class Text;

// Translates an older-kind text. In English it leaves the scene text alone, so the English
// scene texts (with their own line breaks and fitting) stand as written.
class LocalizedLabelTextRegular : public LanguageFollower {
public:
    std::string labelKey;
    // The text set last.
    std::string localizedText;
    Text* _textComponent = nullptr;

    void Refresh() override;
};

} // namespace tressel
