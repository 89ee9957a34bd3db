#include "colouring/ColoringStep.h"

namespace tressel {

Event<const std::vector<MaterialPtr>&> ColoringStep::onColoringDone;

} // namespace tressel
