#pragma once

#include "localization/LanguageFollower.h"

namespace tressel {

class Text;
class TextEngineText;

// The level and day-complete texts, translated and filled with _currentLevel.
class UI_Controller : public LanguageFollower {
public:
    Text* Level = nullptr;
    Text* DayComplete = nullptr;
    TextEngineText* LevelText = nullptr;
    int _currentLevel = 1;

    void Refresh() override;
};

} // namespace tressel
