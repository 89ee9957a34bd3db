#include "flow/GameplayState.h"

#include "flow/GameFlow.h"

namespace tressel {

void GameplayState::awake() { mGameFlow = getComponent<GameFlow>(); }

void GameplayState::OnEnter() {}

void GameplayState::OnExit() {}

bool GameplayState::OnBackButtonPressed() {
    return false;
}

} // namespace tressel
