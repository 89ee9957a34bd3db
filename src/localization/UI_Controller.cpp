/*
 * Translates two templates, fills each with _currentLevel, and writes them to whichever text
 * pointers are set; Level and LevelText get the same string.
 */
#include "localization/UI_Controller.h"

#include "localization/FormatText.h"
#include "localization/LocalizationKeys.h"
#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void UI_Controller::Refresh() {
    LocalizationManager* service = LocalizationManager::Instance;
    if (!service) return;
    // The lookup comes before the filling, so one key serves all level numbers.
    const std::string level = FormatText(
        service->GetLocalizedValueByEnglishTextAsKey(std::string(LocalizationKeys::LabelLevel), gameObject()),
        _currentLevel);
    const std::string dayComplete = FormatText(
        service->GetLocalizedValueByEnglishTextAsKey(std::string(LocalizationKeys::LabelDayComplete), gameObject()),
        _currentLevel);
    if (Level) Level->text = level;
    if (LevelText) LevelText->text = level;
    if (DayComplete) DayComplete->text = dayComplete;
}

} // namespace tressel
