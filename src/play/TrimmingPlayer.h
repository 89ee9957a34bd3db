#pragma once

#include "play/PhasePlayer.h"

#include <memory>

namespace tressel {

// Plays trimming as a person does: taps one of the offered cuts, holds a finger still on the
// screen while the scissors travel, lifts it once or twice on the way, and taps Next.
std::unique_ptr<PhasePlayer> makeTrimmingPlayer();

} // namespace tressel
