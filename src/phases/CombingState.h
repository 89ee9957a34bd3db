/*
 * Gives PhaseState its ironing parts: three objects shown and hidden together, a camera, a pass
 * rule, and the tool name "combing" that its events carry.
 */
#pragma once

#include "phases/PhaseState.h"

namespace tressel {

// The ironing service (its request flag is isIroning).
class CombingState : public PhaseState {
public:
    GameObject* combing_step = nullptr;
    GameObject* panel_combing = nullptr;
    GameObject* step_combing = nullptr;

protected:
    bool PassRule() const override;
    std::vector<GameObject*> StepObjects() const override { return {combing_step, panel_combing, step_combing}; }
    void PointCamera() override;
    const char* ToolName() const override { return "combing"; }
};

} // namespace tressel
