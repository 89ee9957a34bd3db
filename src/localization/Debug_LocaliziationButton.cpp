/*
 * Finds the button beside it at creation and hooks its click; the language field is read at click
 * time, so later changes count.
 */
#include "localization/Debug_LocaliziationButton.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

namespace tressel {

void Debug_LocaliziationButton::awake() {
    btn = getComponent<Button>();
    if (!btn) return;
    listen(btn->onClick, [this] {
        if (LocalizationManager::Instance) LocalizationManager::Instance->Debug_ChangeLanguage(localizationLanguage);
    });
}

} // namespace tressel
