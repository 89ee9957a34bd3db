#include "rewards/ScoringState.h"

namespace tressel {

void ScoringState::OnEnter() {
    setShown(mScoringUi, true);
    setShown(cameraFlash, true);
}

void ScoringState::OnExit() {
    setShown(mScoringUi, false);
    setShown(cameraFlash, false);
}

} // namespace tressel
