/*
 * Applies the resizeList entry for the current language to the Text on its object. It runs at both
 * onEnable and start, so a service that is missing at the first has a second chance.
 */
#include "localization/ResizeRegularText.h"

#include "localization/LocalizationManager.h"
#include "localization/Utf8Text.h"
#include "platform/Ui.h"

namespace tressel {

void ResizeRegularText::onEnable() { Adjust(); }

void ResizeRegularText::start() { Adjust(); }

void ResizeRegularText::Adjust() {
    LocalizationManager* service = LocalizationManager::Instance;
    if (!service) return;
    const LocalizationLanguageEnum language = service->Language();
    if (language == LocalizationLanguageEnum::English || resizeList.empty()) return;
    Text* text = getComponent<Text>();
    if (!text) return;
    for (const LocalizedLanguage& entry : resizeList) {
        // The first entry for the language decides; later ones for it are ignored.
        if (entry.lang != language) continue;
        text->fontSize = entry.size;
        // Raised or lowered with the font size, so best fit works to the same limit.
        text->resizeTextMaxSize = entry.size;
        // Characters, not bytes: one ideograph is one character.
        if (Utf8Text::CharacterCount(entry.strongFix) >= 2) text->text = entry.strongFix;
        return;
    }
}

} // namespace tressel
