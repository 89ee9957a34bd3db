/*
 * Offers the back key to the top popup and asks for confirmation if that declines it.
 */
#include "shared/BackKeyConfirmation.h"

#include "shared/ConfirmationUi.h"
#include "shared/PopupManager.h"

namespace tressel {

namespace {
void popTop() {
    if (PopupManager::Instance) PopupManager::Instance->PopPopup();
}
} // namespace

bool OfferBackKeyOrConfirm(ConfirmationUi* confirmation, std::function<void()> onConfirm) {
    if (PopupManager::Instance && PopupManager::Instance->OnBackButtonPressed()) return true;
    // With nothing to ask with, the key is swallowed and onConfirm does not run.
    if (!confirmation) return true;
    confirmation->ShowConfirmation(
        [onConfirm = std::move(onConfirm)] {
            // Popping first lets onConfirm push another popup without losing it.
            popTop();
            if (onConfirm) onConfirm();
        },
        popTop);
    return true;
}

} // namespace tressel
