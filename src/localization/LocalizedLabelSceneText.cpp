/*
 * Keeps a text-engine text translated: start fills it, and while the component is enabled a
 * subscription to onLanguageChanged calls Refresh again. Disabling disconnects, so the callback,
 * which captures this, is not called on a disabled label.
 */
#include "localization/LocalizedLabelSceneText.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void LocalizedLabelSceneText::onEnable() {
    mLanguageChanged = LocalizationManager::onLanguageChanged.add([this] { Refresh(); });
}

void LocalizedLabelSceneText::start() { Refresh(); }

void LocalizedLabelSceneText::onDisable() { mLanguageChanged.disconnect(); }

void LocalizedLabelSceneText::Refresh() {
    _textComponent = getComponent<TextEngineText>();
    LocalizationManager* service = LocalizationManager::Instance;
    if (!service) return;
    _localizedStrings = service->GetLocalizedValueByEnglishTextAsKey(labelKey, gameObject());
    if (_textComponent) _textComponent->text = _localizedStrings;
}

} // namespace tressel
