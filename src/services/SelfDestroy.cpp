/*
 * Maps two animation event names to destroying or hiding the carrying object.
 */
#include "services/SelfDestroy.h"

#include "platform/Engine.h"

namespace tressel {

void SelfDestroy::SelfDest() { gameObject()->engine().destroy(gameObject()); }

void SelfDestroy::DeActivate() { gameObject()->setActive(false); }

bool SelfDestroy::onAnimationEvent(const std::string& function) {
    if (function == "SelfDest") {
        SelfDest();
        return true;
    }
    if (function == "DeActivate") {
        DeActivate();
        return true;
    }
    // Any other name is reported as not handled.
    return false;
}

} // namespace tressel
