#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

// What the touch tools and the audio ask of the timed event: whether its reward popup is open.
// The live event (ShortTimedEvent) sets and raises these; they are process-wide.
class TimedEventPopup : public Component {
public:
    // True while the event's reward popup is open; touch tools ignore input meanwhile.
    static bool isSTEPopupActive;
    // Raised when the reward popup is shown.
    static Event<> STEPopupShown;
};

} // namespace tressel
