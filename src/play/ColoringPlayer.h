#pragma once

#include "play/PhasePlayer.h"

#include <memory>

namespace tressel {

// Colours as a person would: picks the mode (guided from level 3), a style and a colour by
// tapping their swatches (the requested ones on most visits, others on some, now and then a
// locked one through its advertisement), then drags the brush over the lifted strands until each
// group is done, and taps next; in free painting it paints the whole hair once and taps done.
std::unique_ptr<PhasePlayer> makeColoringPlayer();

} // namespace tressel
