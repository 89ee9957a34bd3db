/*
 * Shows the washing phase, starts its step and delays part of the hiding until 1.5 seconds after
 * exit.
 */
#include "phases/WashingState.h"

#include "phases/PlayPhasesControl.h"
#include "platform/GameObject.h"
#include "services/CameraManager.h"
#include "shared/ColoringHandOver.h"
#include "steps/WashingStep.h"

namespace tressel {

void WashingState::awake() {
    // The base awake looks up the play control; without it OnEnter would have no control to report
    // to.
    PhaseState::awake();
    listen(ColoringHandOver::onColoringDone, [this](const std::vector<MaterialPtr>& m) { OnColoringDone(m); });
}

void WashingState::PointCamera() {
    if (cameraManager) cameraManager->SetCam3_shampoo();
}

void WashingState::AfterShow() {
    // Runs after the step objects are activated, so the step is enabled on visible objects.
    if (washingStep) washingStep->MyEnable();
}

// The panel goes at once; the washing objects follow after the fade has covered them.
void WashingState::HideStep() {
    if (panel_washing) panel_washing->setActive(false);
    invoke(1.5f, [this] { Delay(); });
    if (mPlayPhasesControl) mPlayPhasesControl->FadeIn();
}

void WashingState::Delay() {
    if (washing_step) washing_step->setActive(false);
    if (step_washing) step_washing->setActive(false);
}

} // namespace tressel
