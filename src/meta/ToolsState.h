#pragma once

#include "flow/State.h"

namespace tressel {

class GameFlow;

// The tools shop.
class ToolsState : public State {
public:
    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

    GameFlow* mGameFlow = nullptr;

protected:
    void awake() override;
};

} // namespace tressel
