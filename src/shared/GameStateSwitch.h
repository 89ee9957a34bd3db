#pragma once

#include "platform/Component.h"
#include "shared/GameState.h"

namespace tressel {

// The top-level flow as the screens it owns see it: the switch to another top-level state, so a
// screen can go back to the hub without knowing the flow that made it.
class GameStateSwitch : public Component {
public:
    virtual void _SwitchState(GameState gameState) = 0;
};

} // namespace tressel
