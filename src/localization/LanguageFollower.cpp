/*
 * Subscribes on each enable and keeps the connection so that onDisable can end it.
 */
#include "localization/LanguageFollower.h"

#include "localization/LocalizationManager.h"

namespace tressel {

void LanguageFollower::onEnable() {
    mLanguageChanged = LocalizationManager::onLanguageChanged.add([this] { Refresh(); });
}

} // namespace tressel
