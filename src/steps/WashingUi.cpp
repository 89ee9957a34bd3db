/*
 * Forwards a click on Next to the washing step, if one is set.
 */
#include "steps/WashingUi.h"

#include "steps/WashingStep.h"

namespace tressel {

void WashingUi::NextButtonClick() {
    if (washingStep) washingStep->StepCompleted();
}

} // namespace tressel
