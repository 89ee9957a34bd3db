#pragma once

#include "localization/LanguageFollower.h"

#include <string>

namespace tressel {

class TextEngineText;

// Shows the translation of its English text (labelKey) on the text-engine text beside it, in
// every language, English included. The scene and user-interface labels are this one behaviour.
class TextEngineLabel : public LanguageFollower {
public:
    std::string labelKey;
    // The text set last.
    std::string _localizedStrings;
    TextEngineText* _textComponent = nullptr;

    void Refresh() override;
};

} // namespace tressel
