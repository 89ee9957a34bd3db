#include "meta/ItemsState.h"

#include "shared/GameStateSwitch.h"
#include "shared/PopupManager.h"

namespace tressel {

void ItemsState::awake() { mGameFlow = getComponent<GameStateSwitch>(); }

void ItemsState::OnEnter() {
    if (PopupManager* m = PopupManager::Instance) m->PushPopup(PopupId::Items);
}

void ItemsState::OnExit() {
    // Only the popup this state pushed: an empty stack has nothing of ours to take down.
    if (PopupManager* m = PopupManager::Instance; m && m->StackSize() > 0) m->PopPopup();
}

bool ItemsState::OnBackButtonPressed() {
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
    return true;
}

} // namespace tressel
