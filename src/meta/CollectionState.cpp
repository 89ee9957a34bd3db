#include "meta/CollectionState.h"

#include "flow/GameFlow.h"

namespace tressel {

void CollectionState::awake() { mGameFlow = getComponent<GameFlow>(); }

void CollectionState::OnEnter() {}

void CollectionState::OnExit() {}

bool CollectionState::OnBackButtonPressed() {
    mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
