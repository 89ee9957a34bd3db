#pragma once

#include "phases/PhaseState.h"

namespace tressel {

// The hair prop service; never on a VIP level.
class HairPropsState : public PhaseState {
public:
    // Its objects are hidden on every exit, passed or not.
    void OnExit() override { HideStep(); }
    GameObject* props_step = nullptr;
    GameObject* panel_props = nullptr;

protected:
    bool PassRule() const override;
    std::vector<GameObject*> StepObjects() const override { return {props_step, panel_props}; }
    void PointCamera() override;
};

} // namespace tressel
