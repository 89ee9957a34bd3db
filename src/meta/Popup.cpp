/*
 * Answers false to the back key and does nothing else with it.
 */
#include "meta/Popup.h"

namespace tressel {

bool Popup::OnBackButtonPressed() { return false; }

} // namespace tressel
