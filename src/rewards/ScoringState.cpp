#include "rewards/ScoringState.h"

namespace tressel {

void ScoringState::OnEnter() {
    Show(mScoringUi, true);
    Show(cameraFlash, true);
}

void ScoringState::OnExit() {
    Show(mScoringUi, false);
    Show(cameraFlash, false);
}

} // namespace tressel
