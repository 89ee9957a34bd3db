/*
 * Starts the hair's "move" animation when trimming is shown and stops it half a second later, when
 * the camera blend is also set. Hair without an animator is left alone.
 */
#include "phases/TrimmingState.h"

#include "phases/PlayPhasesControl.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "progression/Progress.h"
#include "services/CameraManager.h"

namespace tressel {

namespace {
void setMove(PlayPhasesControl* control, bool value) {
    GameObject* hair = control ? control->CURR_HAIR.get() : nullptr;
    if (Animator* a = hair ? hair->getComponentInChildren<Animator>(true) : nullptr) a->SetBool("move", value);
}
} // namespace

void TrimmingState::AfterShow() {
    if (Progress::Instance().CurrentLevel() > 2) setMove(mPlayPhasesControl, true);
    // Scheduled on every level, but DelayCam1 returns at once on levels 1 and 2, matching the
    // check above.
    invoke(0.5f, [this] { DelayCam1(); });
}

void TrimmingState::DelayCam1() {
    if (Progress::Instance().CurrentLevel() <= 2) return;
    setMove(mPlayPhasesControl, false);
    if (cameraManager) cameraManager->SetBlend(1);
}

// The trimming step object is shown by the mini-game itself but hidden here.
void TrimmingState::HideStep() {
    if (trimming_step) trimming_step->setActive(false);
    if (panel_trimming) panel_trimming->setActive(false);
}

} // namespace tressel
