#pragma once

#include "localization/LocalizationLanguageEnum.h"
#include "platform/Component.h"

namespace tressel {

class Button;

// A debug control: pressing its button switches the game to localizationLanguage.
class Debug_LocaliziationButton : public Component {
public:
    LocalizationLanguageEnum localizationLanguage = LocalizationLanguageEnum::English;
    // Found on the same object at creation.
    Button* btn = nullptr;

protected:
    void awake() override;
};

} // namespace tressel
