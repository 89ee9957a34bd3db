#pragma once

#include "play/PhasePlayer.h"

#include <memory>

namespace tressel {

// Plays washing as a person does: once the hands are in, holds a finger down while they
// massage (lifting it once on the way), then drags the shower handle back and forth over the
// foam until it is gone, and taps Next.
std::unique_ptr<PhasePlayer> makeWashingPlayer();

} // namespace tressel
