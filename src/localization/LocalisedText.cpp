/*
 * Copies a single lookup result into the text; without a text component or a manager it changes
 * nothing.
 */
#include "localization/LocalisedText.h"

#include "localization/LocalisationManager.h"
#include "platform/Ui.h"

namespace tressel {

void LocalisedText::start() {
    Text* text = getComponent<Text>();
    if (!text || !LocalisationManager::mInstance) return;
    text->text = LocalisationManager::mInstance->GetLocalizedValue(key);
}

} // namespace tressel
