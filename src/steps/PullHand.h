#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace tressel {

// A hand in the ironing scene that an animation event puts away.
class PullHand : public Component {
public:
    void Deactivate() { setShown(gameObject(), false); }
    bool onAnimationEvent(const std::string& function) override {
        if (function != "Deactivate") return false;
        Deactivate();
        return true;
    }
};

} // namespace tressel
