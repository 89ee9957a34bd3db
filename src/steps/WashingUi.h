#pragma once

#include "platform/Component.h"

namespace tressel {

class WashingStep;

// The washing panel: its Next button ends the step.
class WashingUi : public Component {
public:
    WashingStep* washingStep = nullptr;
    void NextButtonClick();
};

} // namespace tressel
