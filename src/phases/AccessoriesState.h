#pragma once

#include "phases/PhaseState.h"

namespace tressel {

// The accessory service. On a VIP level it runs only after free painting.
class AccessoriesState : public PhaseState {
public:
    GameObject* accessory_step = nullptr;
    GameObject* panel_accessories = nullptr;

protected:
    bool PassRule() const override;
    std::vector<GameObject*> StepObjects() const override { return {accessory_step, panel_accessories}; }
    void PointCamera() override;
    const char* ToolName() const override { return "accessory"; }
};

} // namespace tressel
