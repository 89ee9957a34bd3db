/*
 * Switches the scoring root and the camera flash together; the stars are taken down on exit so the
 * next showing starts without them.
 */
#include "rewards/ScoringState.h"

#include "platform/GameObject.h"
#include "rewards/ScoringUi.h"

namespace tressel {

void ScoringState::OnEnter() {
    setShown(mScoringUi, true);
    setShown(cameraFlash, true);
}

void ScoringState::OnExit() {
    setShown(mScoringUi, false);
    if (auto* ui = mScoringUi ? mScoringUi->getComponent<ScoringUi>() : nullptr) ui->DisableAnimation();
    setShown(cameraFlash, false);
}

} // namespace tressel
