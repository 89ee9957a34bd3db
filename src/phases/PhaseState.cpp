/*
 * Runs the common course of a phase. OnEnter takes a fresh request and tests the pass rule, then
 * either reports the phase finished at once or shows, counts and announces it; OnExit reports the
 * end and hides the objects. Both rely on the control that awake looked up.
 */
#include "phases/PhaseState.h"

#include "phases/PlayPhasesControl.h"
#include "platform/GameObject.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"
#include "services/InputManager.h"

namespace tressel {

void PhaseState::awake() { mPlayPhasesControl = getComponent<PlayPhasesControl>(); }

bool PhaseState::IsVip() { return Progress::Instance().IS_VIP_LEVEL(); }

bool PhaseState::FreePainting() { return InputManager::mInstance && InputManager::mInstance->isFreePainting == 1; }

void PhaseState::OnEnter() {
    request = Progress::Instance().GetNextCustomerRequest();
    if (PassRule()) {
        mPassed = true;
        // This call can begin the next phase before it returns, so mPassed is set first and
        // nothing follows it.
        mPlayPhasesControl->_OnPhaseFinished();
        return;
    }
    mPassed = false;
    ++mPlayPhasesControl->CURR_MINI_TOOL;
    for (GameObject* o : StepObjects())
        if (o) o->setActive(true);
    AfterShow();
    PointCamera();
    // The extension and prop phases have no tool name: they raise CURR_MINI_TOOL but not the mini
    // level.
    if (ToolName()) {
        Progress& p = Progress::Instance();
        p.SetCurrentMiniLevel(ProgressUtils::AddSaturating(p.CurrentMiniLevel(), 1));
        Report(true);
    }
}

void PhaseState::OnExit() {
    if (PassRule()) return;
    if (ToolName()) Report(false);
    BeforeHide();
    HideStep();
}

void PhaseState::HideStep() {
    for (GameObject* o : StepObjects())
        if (o) o->setActive(false);
}

void PhaseState::Report(bool started) {
    const Progress& p = Progress::Instance();
    if (IsVip())
        mPlayPhasesControl->SendAnalyticsEvent(started ? "vipMiniLevelStarted" : "vipMiniLevelCompleted", ToolName(),
                                               "vipLevelID", p.CurrentVipLevel());
    else
        mPlayPhasesControl->SendAnalyticsEvent(started ? "miniLevelStarted" : "miniLevelCompleted", ToolName(),
                                               "missionID", ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier()));
}

} // namespace tressel
