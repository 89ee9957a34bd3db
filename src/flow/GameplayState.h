#pragma once

#include "flow/State.h"

namespace tressel {

class GameFlow;

// One played level. Its inner machine comes with the level loop.
class GameplayState : public State {
public:
    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

    GameFlow* mGameFlow = nullptr;

protected:
    void awake() override;
};

} // namespace tressel
