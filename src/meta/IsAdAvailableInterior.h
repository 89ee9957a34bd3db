#pragma once

#include "meta/SalonWatchAdReadiness.h"

namespace tressel {

// Readiness of the interior track's watch-ad button.
class IsAdAvailableInterior : public SalonWatchAdReadiness {
public:
    IsAdAvailableInterior() : SalonWatchAdReadiness(SalonTrack::Interior) {}
};

} // namespace tressel
