/*
 * Holds the single onColoringDone event shared by all ColoringHandOver instances.
 */
#include "shared/ColoringHandOver.h"

namespace tressel {

Event<const std::vector<MaterialPtr>&> ColoringHandOver::onColoringDone;

} // namespace tressel
