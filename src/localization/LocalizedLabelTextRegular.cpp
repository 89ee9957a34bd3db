/*
 * Looks up labelKey and writes the result to the Text on its own object; without a service, or in
 * English, it returns before touching anything.
 */
#include "localization/LocalizedLabelTextRegular.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void LocalizedLabelTextRegular::Refresh() {
    LocalizationManager* service = LocalizationManager::Instance;
    if (!service || service->Language() == LocalizationLanguageEnum::English) return;
    _textComponent = getComponent<Text>();
    localizedText = service->GetLocalizedValueByEnglishTextAsKey(labelKey, gameObject());
    if (_textComponent) _textComponent->text = localizedText;
}

} // namespace tressel
