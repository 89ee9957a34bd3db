#pragma once

#include "meta/SalonWatchAdReadiness.h"

namespace tressel {

// Readiness of the wall track's watch-ad button.
class IsAdAvailableWall : public SalonWatchAdReadiness {
public:
    IsAdAvailableWall() : SalonWatchAdReadiness(SalonTrack::Wall) {}
};

} // namespace tressel
