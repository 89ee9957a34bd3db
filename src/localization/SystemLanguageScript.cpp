/*
 * Writes the enumerator's name, untranslated, to systemLanguage; without that text or a service,
 * nothing changes.
 */
#include "localization/SystemLanguageScript.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void SystemLanguageScript::Refresh() {
    if (!systemLanguage || !LocalizationManager::Instance) return;
    systemLanguage->text = std::string(EnumName(LocalizationManager::Instance->Language()));
}

} // namespace tressel
