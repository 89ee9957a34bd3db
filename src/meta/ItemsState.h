#pragma once

#include "flow/State.h"

namespace tressel {

class GameFlow;

// The list of unlockable styles and colours: shown as the items popup over the hub; the back
// key returns to the hub, and leaving takes the popup down.
class ItemsState : public State {
public:
    GameFlow* mGameFlow = nullptr;

    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

protected:
    void awake() override;
};

} // namespace tressel
