#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

// The customers' spawn point as the hub screen sees it: word that a customer has walked in.
class CustomerArrivals : public Component {
public:
    Event<> OnPlayerEntered;
};

} // namespace tressel
