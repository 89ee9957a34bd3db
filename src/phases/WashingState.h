/*
 * Joins a phase to the hand-over of hair materials from colouring. The materials arrive through an
 * event that awake subscribes to, independently of the phase being entered.
 */
#pragma once

#include "phases/PhaseState.h"
#include "platform/Material.h"
#include "shared/ColoringHandOver.h"

#include <vector>

namespace tressel {

class WashingStep;

// The washing service. It keeps the hair materials the colouring step hands over.
class WashingState : public PhaseState, public HandedOverMaterials {
public:
    GameObject* washing_step = nullptr;
    GameObject* panel_washing = nullptr;
    GameObject* step_washing = nullptr;
    // Told to start once the objects above are shown; hiding works on those objects, not on this
    // pointer.
    WashingStep* washingStep = nullptr;

    // Replaces the earlier list, so a second hand-over does not add to the first.
    void OnColoringDone(const std::vector<MaterialPtr>& materials) { hairMats = materials; }
    void Delay();

protected:
    void awake() override;
    bool PassRule() const override { return request.isWashing == 0 && !IsVip(); }
    std::vector<GameObject*> StepObjects() const override { return {washing_step, panel_washing, step_washing}; }
    void PointCamera() override;
    const char* ToolName() const override { return "washing"; }
    void AfterShow() override;
    void HideStep() override;
};

} // namespace tressel
