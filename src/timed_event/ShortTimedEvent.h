#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

// The short timed event's widget. For now only its process-wide flag and notification, which
// the touch tools and the audio service already rely on.
class ShortTimedEvent : public Component {
public:
    // True while the event's reward popup is open; touch tools ignore input meanwhile.
    static bool isSTEPopupActive;
    // Raised when the reward popup is shown.
    static Event<> STEPopupShown;

    // Back to a fresh process: flag cleared, handlers dropped.
    static void ResetShared();
};

} // namespace tressel
