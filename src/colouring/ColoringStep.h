#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Material.h"

#include <vector>

namespace tressel {

// The colouring mini-game. For now only its hand-over of the finished hair materials, which the
// washing phase keeps; the painting itself comes with the colouring mini-game.
class ColoringStep : public Component {
public:
    // Process-wide: raised at the end of colouring with the six strand materials. Held, not
    // borrowed: they stay valid after the hair object whose strands they dressed is destroyed.
    static Event<const std::vector<MaterialPtr>&> onColoringDone;
    static void ResetShared() { onColoringDone.clear(); }
};

} // namespace tressel
