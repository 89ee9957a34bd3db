/*
 * Turns two named animation events into calls: one has the step colour the brush tip, the other
 * clears the move tool's _finished flag so drags move it again.
 */
#include "colouring/PaintTrayAnimatorController.h"

#include "colouring/ColoringStep.h"
#include "colouring/MoveTool.h"

namespace tressel {

void PaintTrayAnimatorController::OnDipAnimationDone() {
    if (moveTool) moveTool->_finished = false;
}

void PaintTrayAnimatorController::OnBrushColorApplied() {
    if (coloringStep) coloringStep->ApplyBrushTipColor();
}

bool PaintTrayAnimatorController::onAnimationEvent(const std::string& function) {
    if (function == "OnDipAnimationDone") OnDipAnimationDone();
    else if (function == "OnBrushColorApplied") OnBrushColorApplied();
    else return false;
    return true;
}

} // namespace tressel
