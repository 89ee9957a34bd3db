#pragma once

#include "platform/Component.h"

namespace tressel {

class HubUiEvents;

// Dresses the salon apron in the player's chosen skin when play starts.
class ApronHandler : public Component {
public:
    HubUiEvents* mHubUiEvents = nullptr;

    void OnPlayClicked();

protected:
    void awake() override;
};

} // namespace tressel
