#pragma once

#include "phases/PhaseState.h"

namespace tressel {

// The hair extension service: offered only with the Global, Ombre and Sombre patterns,
// never after free painting and never when a prop is asked for.
class HairExtensionState : public PhaseState {
public:
    GameObject* extension_step = nullptr;
    GameObject* panel_extension = nullptr;

protected:
    bool PassRule() const override;
    std::vector<GameObject*> StepObjects() const override { return {extension_step, panel_extension}; }
    void PointCamera() override;
};

} // namespace tressel
