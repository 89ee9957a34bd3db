#pragma once

#include "platform/Component.h"

namespace tressel {

class CombingStep;

// The ironing panel: its Next button ends the step.
class CombingUi : public Component {
public:
    CombingStep* combingStep = nullptr;
    void NextButtonClick();
};

} // namespace tressel
