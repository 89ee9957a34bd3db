/*
 * Stores a pair of callbacks, shows the popup through the popup manager, and runs one of them when
 * a button or the back key answers. A new ShowConfirmation() replaces both callbacks.
 */
#include "shared/ConfirmationUi.h"

#include "platform/Log.h"
#include "platform/Ui.h"
#include "shared/PopupManager.h"

#include <utility>

namespace tressel {

void ConfirmationUi::awake() {
    if (yesButton) listen(yesButton->onClick, [this] { _YesClicked(); });
    if (noButton) listen(noButton->onClick, [this] { _NoClicked(); });
}

void ConfirmationUi::ShowConfirmation(std::function<void()> positiveCallback, std::function<void()> negativeCallback) {
    mPositiveCallback = std::move(positiveCallback);
    mNegativeCallback = std::move(negativeCallback);
    if (!PopupManager::Instance) {
        Log::error("ConfirmationUi: no popup manager to show the confirmation");
        return;
    }
    PopupManager::Instance->PushPopup(PopupId::Confirmation);
}

// The chosen callback arrives already moved out of its member, so clearing both members cannot
// lose it. It runs last, so it may call ShowConfirmation() again and the new callbacks survive.
void ConfirmationUi::Answer(std::function<void()> chosen) {
    mPositiveCallback = nullptr;
    mNegativeCallback = nullptr;
    if (chosen) chosen();
}

void ConfirmationUi::_YesClicked() { Answer(std::exchange(mPositiveCallback, nullptr)); }

void ConfirmationUi::_NoClicked() { Answer(std::exchange(mNegativeCallback, nullptr)); }

bool ConfirmationUi::OnBackButtonPressed() {
    _NoClicked();
    return true;
}

} // namespace tressel
