#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

namespace tressel {

class TextEngineText;

// Shows the translation of its English text (labelKey) on the text-engine text on the user interface beside it, in every
// language, English included. Refreshes when it starts and on each language change while enabled.
class LocalizedLabelUiText : public Component {
public:
    std::string labelKey;
    // The text set last.
    std::string _localizedStrings;
    TextEngineText* _textComponent = nullptr;

    void Refresh();

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    Connection mLanguageChanged;
};

} // namespace tressel
