#pragma once

#include "platform/Component.h"

namespace tressel {

// Base of every popup: a scene object the popup manager shows and hides.
class Popup : public Component {
public:
    // The device back key while this popup is on top; true when handled. A plain popup lets
    // the key through to the screen beneath.
    virtual bool OnBackButtonPressed();
};

} // namespace tressel
