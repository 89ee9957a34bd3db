#pragma once

#include "platform/Component.h"

namespace tressel {

// Base of every state: a scene component told when it becomes current and when it stops,
// and offered the back key.
class State : public Component {
public:
    virtual void OnEnter() {}
    virtual void OnExit() {}
    // True when the state handled the key.
    virtual bool OnBackButtonPressed() { return false; }
};

} // namespace tressel
