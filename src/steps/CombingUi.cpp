/*
 * Passes a press of Next on to the ironing step, if one is set.
 */
#include "steps/CombingUi.h"

#include "steps/CombingStep.h"

namespace tressel {

void CombingUi::NextButtonClick() {
    if (combingStep) combingStep->StepCompleted();
}

} // namespace tressel
