#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

class Text;
class TextEngineText;

// The level and day-complete texts, translated and filled with _currentLevel.
class UI_Controller : public Component {
public:
    Text* Level = nullptr;
    Text* DayComplete = nullptr;
    TextEngineText* LevelText = nullptr;
    int _currentLevel = 1;

    void Refresh();

protected:
    void onEnable() override;
    void start() override;
    void onDisable() override;

private:
    Connection mLanguageChanged;
};

} // namespace tressel
