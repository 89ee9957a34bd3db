#include "meta/SalonState.h"

#include "flow/GameFlow.h"

namespace tressel {

void SalonState::awake() { mGameFlow = getComponent<GameFlow>(); }

void SalonState::OnEnter() {}

void SalonState::OnExit() {}

bool SalonState::OnBackButtonPressed() {
    mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
