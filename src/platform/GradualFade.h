#pragma once

#include "platform/Component.h"

namespace tressel {

// The painting package's dissolve on a painted mesh: texels show where their fade value is at or
// above the threshold, so 0 shows the whole mesh and 1 only what is fully painted. Headless,
// the threshold is what the game sets and reads.
class GradualFade : public Component {
public:
    float threshold = 1.0f;
};

} // namespace tressel
