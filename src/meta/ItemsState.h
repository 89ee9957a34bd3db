#pragma once

#include "shared/State.h"

namespace tressel {

class GameStateSwitch;

// The list of unlockable styles and colours: shown as the items popup over the hub; the back
// key returns to the hub, and leaving takes the popup down.
class ItemsState : public State {
public:
    GameStateSwitch* mGameFlow = nullptr;

    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

protected:
    void awake() override;
};

} // namespace tressel
