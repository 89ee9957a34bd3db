#pragma once

#include "flow/State.h"

namespace tressel {

class GameFlow;

// The hub between customers. The customer, the hub screen and its buttons come with the level loop.
class HubState : public State {
public:
    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

    GameFlow* mGameFlow = nullptr;

protected:
    void awake() override;
};

} // namespace tressel
