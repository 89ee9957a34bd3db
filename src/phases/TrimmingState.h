#pragma once

#include "phases/PhaseState.h"

namespace tressel {

// The trimming service. Its camera is set by the trimming mini-game; from level 3 the hair
// shows a short "move" animation first.
class TrimmingState : public PhaseState {
public:
    GameObject* trimming_step = nullptr;
    GameObject* panel_trimming = nullptr;

    void DelayCam1();

protected:
    bool PassRule() const override { return request.isTrimming == 0 && !IsVip(); }
    std::vector<GameObject*> StepObjects() const override { return {panel_trimming}; }
    const char* ToolName() const override { return "trimming"; }
    void AfterShow() override;
    void HideStep() override;
};

} // namespace tressel
