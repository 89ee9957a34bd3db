#include "meta/CollectionState.h"

#include "flow/GameFlow.h"
#include "meta/CollectionUi.h"

namespace tressel {

void CollectionState::awake() {
    mGameFlow = getComponent<GameFlow>();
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
