#include "meta/ItemsState.h"

#include "flow/GameFlow.h"

namespace tressel {

void ItemsState::awake() { mGameFlow = getComponent<GameFlow>(); }

void ItemsState::OnEnter() {}

void ItemsState::OnExit() {}

bool ItemsState::OnBackButtonPressed() {
    mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
