#include "colouring/ColoringStep.h"

namespace tressel {

Event<const std::vector<Material*>&> ColoringStep::onColoringDone;

} // namespace tressel
