#include "meta/ToolsState.h"

#include "flow/GameFlow.h"

namespace tressel {

void ToolsState::awake() { mGameFlow = getComponent<GameFlow>(); }

void ToolsState::OnEnter() {}

void ToolsState::OnExit() {}

bool ToolsState::OnBackButtonPressed() {
    mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
