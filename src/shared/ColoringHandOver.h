#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Material.h"
#include "platform/Math.h"

#include <vector>

namespace tressel {

// What the colouring step hands the washing service, as both sides see it. This is the colouring
// step's side (ColoringStep is the one that fills it).
class ColoringHandOver : public Component {
public:
    // Raised at the end of colouring with the six strand materials. Held, not borrowed: they
    // stay valid after the hair object whose strands they dressed is destroyed.
    static Event<const std::vector<MaterialPtr>&> onColoringDone;
    // For washing: the hair's base colour, then every picked colour in pick order.
    std::vector<Color> list_selectedColors;
};

// The washing service's side: it keeps the finished materials for the washing step
// (WashingState is the one that keeps them).
class HandedOverMaterials {
public:
    // The colouring step's finished materials (those of the last coloured customer).
    std::vector<MaterialPtr> hairMats;
};

} // namespace tressel
