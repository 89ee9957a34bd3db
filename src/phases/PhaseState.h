#pragma once

#include "progression/CustomerRequest.h"
#include "shared/State.h"

#include <vector>

namespace tressel {

class CameraManager;
class GameObject;
class PlayPhasesControl;

// What the seven phase states share: on entry, either hand the turn straight back (the pass
// rule) or show the mini-game, count it and report its start; on exit, report its end and hide
// what was shown. A subclass gives the rule, the objects, the camera and the analytics name.
class PhaseState : public State {
public:
    PlayPhasesControl* mPlayPhasesControl = nullptr;
    CustomerRequest request{};
    CameraManager* cameraManager = nullptr;

    void OnEnter() override;
    void OnExit() override;

    // True when this phase was handed back at entry (and has not been entered since).
    bool Passed() const { return mPassed; }

protected:
    void awake() override;

    virtual bool PassRule() const = 0;
    // Objects shown on entry and hidden on exit.
    virtual std::vector<GameObject*> StepObjects() const = 0;
    virtual void PointCamera() {}
    // The analytics name of the mini-level; none for phases that send no mini-level events.
    virtual const char* ToolName() const { return nullptr; }
    // Extra work after the objects are shown / before they are hidden.
    virtual void AfterShow() {}
    virtual void BeforeHide() {}
    // Hides the step objects on exit (the washing state delays part of it).
    virtual void HideStep();

    static bool IsVip();
    static bool FreePainting();

private:
    void Report(bool started);
    bool mPassed = false;
};

} // namespace tressel
