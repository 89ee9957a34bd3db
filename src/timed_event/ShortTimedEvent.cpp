#include "timed_event/ShortTimedEvent.h"

namespace tressel {

bool ShortTimedEvent::isSTEPopupActive = false;
Event<> ShortTimedEvent::STEPopupShown;

void ShortTimedEvent::ResetShared() {
    isSTEPopupActive = false;
    STEPopupShown.clear();
}

} // namespace tressel
