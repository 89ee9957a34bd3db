#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

#include <string>

namespace tressel {

class Text;

// Translates an older-kind text. In English it leaves the scene text alone, so the English
// scene texts (with their own line breaks and fitting) stand as written.
class LocalizedLabelTextRegular : public Component {
public:
    std::string labelKey;
    // The text set last.
    std::string localizedText;
    Text* _textComponent = nullptr;

    void Refresh();

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    Connection mLanguageChanged;
};

} // namespace tressel
