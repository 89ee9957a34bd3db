#pragma once

#include "platform/Component.h"

namespace tressel {

// Dresses the gloved hands in the player's chosen skin each time they are shown.
class GloveHandler : public Component {
protected:
    void onEnable() override;
};

} // namespace tressel
