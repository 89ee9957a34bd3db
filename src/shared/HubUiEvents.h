/*
 * Turns each hub button's call into an event without a value, raised at once, so buttons and
 * listeners need not know each other.
 */
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"

namespace tressel {

// The relay the hub's buttons call; the hub state listens.
class HubUiEvents : public Component {
public:
    // The events belong to the instance: listeners must subscribe on the same object the buttons
    // call.
    Event<> OnPlayClicked;
    Event<> OnNailShapesClicked;
    Event<> OnToolsClicked;
    Event<> OnSalonClicked;
    Event<> OnSettingsClicked;
    Event<> OnCollectionClicked;

    void PlayClicked() { OnPlayClicked.raise(); }
    void NailShapesClicked() { OnNailShapesClicked.raise(); }
    void ToolsClicked() { OnToolsClicked.raise(); }
    void SalonClicked() { OnSalonClicked.raise(); }
    void SettingsClicked() { OnSettingsClicked.raise(); }
    void CollectionClicked() { OnCollectionClicked.raise(); }
};

} // namespace tressel
