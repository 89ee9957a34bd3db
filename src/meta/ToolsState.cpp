/*
 * Ties the tools screen's visibility to this state, and routes the screen's back event and the
 * back key through GoBack to the hub.
 */
#include "meta/ToolsState.h"

#include "meta/ToolsUi.h"
#include "shared/GameStateSwitch.h"

namespace tressel {

void ToolsState::awake() {
    mGameFlow = getComponent<GameStateSwitch>();
    // mGameFlow is set before this return, so the back key works even without a screen.
    if (!mToolsUi) return;
    setShown(mToolsUi->gameObject(), false);
    listen(mToolsUi->OnBackClicked, [this] { GoBack(); });
}

void ToolsState::OnEnter() {
    if (mToolsUi) setShown(mToolsUi->gameObject(), true);
}

void ToolsState::OnExit() {
    if (mToolsUi) setShown(mToolsUi->gameObject(), false);
}

bool ToolsState::OnBackButtonPressed() {
    GoBack();
    return true;
}

void ToolsState::GoBack() {
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
}

} // namespace tressel
