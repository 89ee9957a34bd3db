/*
 * Gives PhaseState its colouring parts: three objects shown and hidden together, a pass rule, a
 * camera and a tool name that switches on mini-level events.
 */
#pragma once

#include "phases/PhaseState.h"

namespace tressel {

// The colouring service.
class ColoringState : public PhaseState {
public:
    GameObject* coloring_step = nullptr;
    GameObject* panel_coloring = nullptr;
    GameObject* step_coloring = nullptr;

protected:
    bool PassRule() const override;
    std::vector<GameObject*> StepObjects() const override { return {coloring_step, panel_coloring, step_coloring}; }
    void PointCamera() override;
    const char* ToolName() const override { return "coloring"; }
};

} // namespace tressel
