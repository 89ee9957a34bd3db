/*
 * Each Refresh finds the text component anew and stores the lookup result; without a component the
 * string is still kept in _localizedStrings.
 */
#include "localization/TextEngineLabel.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void TextEngineLabel::Refresh() {
    _textComponent = getComponent<TextEngineText>();
    LocalizationManager* service = LocalizationManager::Instance;
    if (!service) return;
    _localizedStrings = service->GetLocalizedValueByEnglishTextAsKey(labelKey, gameObject());
    if (_textComponent) _textComponent->text = _localizedStrings;
}

} // namespace tressel
