/*
 * Shows the settings screen while this state is active, and sends both the screen's back event and
 * the back key through GoBack to the hub.
 */
#include "meta/SettingsState.h"

#include "meta/SettingsUi.h"
#include "shared/GameStateSwitch.h"

namespace tressel {

void SettingsState::awake() {
    mGameFlow = getComponent<GameStateSwitch>();
    if (!mSettingsUi) return;
    // Hidden at start, so that the screen appears only once OnEnter runs.
    setShown(mSettingsUi->gameObject(), false);
    listen(mSettingsUi->OnBackClicked, [this] { GoBack(); });
}

void SettingsState::OnEnter() {
    if (mSettingsUi) setShown(mSettingsUi->gameObject(), true);
}

void SettingsState::OnExit() {
    if (mSettingsUi) setShown(mSettingsUi->gameObject(), false);
}

bool SettingsState::OnBackButtonPressed() {
    GoBack();
    return true;
}

void SettingsState::GoBack() {
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
}

} // namespace tressel
