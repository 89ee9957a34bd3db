#pragma once

#include "flow/State.h"

namespace tressel {

class GameFlow;
class ToolsUi;

// The tools shop: shows its screen and returns to the hub on its back action or the back key.
class ToolsState : public State {
public:
    ToolsUi* mToolsUi = nullptr; // scene reference

    GameFlow* mGameFlow = nullptr;

    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

protected:
    void awake() override;

private:
    void GoBack();
};

} // namespace tressel
