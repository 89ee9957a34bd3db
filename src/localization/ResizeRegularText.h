#pragma once

#include "localization/LocalizationLanguageEnum.h"
#include "platform/Component.h"

#include <string>
#include <vector>

namespace tressel {

// Refits an older-kind text for the current language: font size, best-fit maximum and, where a
// language needs different wording to fit, a replacement text. Does not follow language changes.
class ResizeRegularText : public Component {
public:
    struct LocalizedLanguage {
        LocalizationLanguageEnum lang = LocalizationLanguageEnum::English;
        int size = 14;
        // Replaces the text only when it has two characters or more; shorter is "no fix".
        std::string strongFix;
    };

    std::vector<LocalizedLanguage> resizeList;

    void Adjust();

protected:
    void onEnable() override;
    void start() override;
};

} // namespace tressel
