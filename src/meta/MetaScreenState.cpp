/*
 * Sends the back key to the hub, returning true even when no flow was found.
 */
#include "meta/MetaScreenState.h"

#include "flow/GameFlow.h"

namespace tressel {

void MetaScreenState::awake() { mGameFlow = getComponent<GameFlow>(); }

bool MetaScreenState::OnBackButtonPressed() {
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
