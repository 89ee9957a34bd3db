/*
 * Shows the translation of labelKey on the text beside it. onEnable connects Refresh to
 * onLanguageChanged, start does the first lookup, and onDisable disconnects. Without a service,
 * Refresh leaves the text as it is.
 */
#include "localization/LocalizedLabelUiText.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void LocalizedLabelUiText::onEnable() {
    mLanguageChanged = LocalizationManager::onLanguageChanged.add([this] { Refresh(); });
}

void LocalizedLabelUiText::start() { Refresh(); }

void LocalizedLabelUiText::onDisable() { mLanguageChanged.disconnect(); }

void LocalizedLabelUiText::Refresh() {
    _textComponent = getComponent<TextEngineText>();
    LocalizationManager* service = LocalizationManager::Instance;
    if (!service) return;
    _localizedStrings = service->GetLocalizedValueByEnglishTextAsKey(labelKey, gameObject());
    if (_textComponent) _textComponent->text = _localizedStrings;
}

} // namespace tressel
