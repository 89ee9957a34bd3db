#pragma once

#include "shared/State.h"

namespace tressel {

class GameStateSwitch;
class ToolsUi;

// The tools shop: shows its screen and returns to the hub on its back action or the back key.
class ToolsState : public State {
public:
    ToolsUi* mToolsUi = nullptr; // scene reference

    GameStateSwitch* mGameFlow = nullptr;

    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

protected:
    void awake() override;

private:
    void GoBack();
};

} // namespace tressel
