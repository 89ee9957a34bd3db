/*
 * Shows the collection screen while this state is active and hides it at creation and on leaving.
 * The back key and the screen's own back event both end in GoBack, which asks the state switch for
 * the hub.
 */
#include "meta/CollectionState.h"

#include "meta/CollectionUi.h"
#include "shared/GameStateSwitch.h"

namespace tressel {

void CollectionState::awake() {
    mGameFlow = getComponent<GameStateSwitch>();
    if (!mCollectionUi) return;
    setShown(mCollectionUi->gameObject(), false);
    listen(mCollectionUi->OnBackClicked, [this] { GoBack(); });
}

void CollectionState::OnEnter() {
    if (mCollectionUi) setShown(mCollectionUi->gameObject(), true);
}

void CollectionState::OnExit() {
    if (mCollectionUi) setShown(mCollectionUi->gameObject(), false);
}

bool CollectionState::OnBackButtonPressed() {
    GoBack();
    return true;
}

void CollectionState::GoBack() {
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
}

} // namespace tressel
