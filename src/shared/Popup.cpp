/*
 * Supplies the default back key answer: not handled.
 */
#include "shared/Popup.h"

namespace tressel {

bool Popup::OnBackButtonPressed() { return false; }

} // namespace tressel
