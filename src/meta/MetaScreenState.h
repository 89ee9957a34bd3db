#pragma once

#include "flow/State.h"

namespace tressel {

class GameFlow;

// What the hub's side screens share until each gets its own screen logic: the flow, looked up
// on its own object at creation, and the back key leading to the hub.
class MetaScreenState : public State {
public:
    GameFlow* mGameFlow = nullptr;

    bool OnBackButtonPressed() override;

protected:
    void awake() override;
};

} // namespace tressel
