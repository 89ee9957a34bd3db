/*
 * Storage for the process-wide popup flag, which starts closed, and its event.
 */
#include "shared/TimedEventPopup.h"

namespace tressel {

bool TimedEventPopup::isSTEPopupActive = false;
Event<> TimedEventPopup::STEPopupShown;

} // namespace tressel
