#pragma once

#include "platform/Component.h"

#include <string>

namespace tressel {

// Lets an animation remove or hide the object that carries it.
class SelfDestroy : public Component {
public:
    void SelfDest();
    void DeActivate();

    bool onAnimationEvent(const std::string& function) override;
};

} // namespace tressel
