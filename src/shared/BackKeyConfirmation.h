#pragma once

#include <functional>

namespace tressel {

class ConfirmationUi;

// The back key on a screen that asks before leaving: an open popup takes the key first;
// otherwise the yes/no popup is shown, and either answer closes it, "yes" then running onConfirm.
// Always reports the key handled.
bool OfferBackKeyOrConfirm(ConfirmationUi* confirmation, std::function<void()> onConfirm);

} // namespace tressel
