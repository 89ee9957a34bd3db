#pragma once

#include "play/PhasePlayer.h"

#include <memory>

namespace tressel {

// Plays ironing as a person does: presses and drags down while the iron slides down the hair,
// lifts when a pass is done, presses again once the iron has reached the second side, and taps
// Next.
std::unique_ptr<PhasePlayer> makeCombingPlayer();

} // namespace tressel
