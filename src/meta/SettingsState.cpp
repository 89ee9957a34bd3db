#include "meta/SettingsState.h"

#include "flow/GameFlow.h"

namespace tressel {

void SettingsState::awake() { mGameFlow = getComponent<GameFlow>(); }

void SettingsState::OnEnter() {}

void SettingsState::OnExit() {}

bool SettingsState::OnBackButtonPressed() {
    mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
