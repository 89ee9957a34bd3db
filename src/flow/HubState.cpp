#include "flow/HubState.h"

#include "flow/GameFlow.h"

namespace tressel {

void HubState::awake() { mGameFlow = getComponent<GameFlow>(); }

void HubState::OnEnter() {}

void HubState::OnExit() {}

bool HubState::OnBackButtonPressed() {
    return false;
}

} // namespace tressel
