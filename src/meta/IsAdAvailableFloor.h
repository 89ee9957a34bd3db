#pragma once

#include "meta/SalonWatchAdReadiness.h"

namespace tressel {

// Readiness of the floor track's watch-ad button.
class IsAdAvailableFloor : public SalonWatchAdReadiness {
public:
    IsAdAvailableFloor() : SalonWatchAdReadiness(SalonTrack::Floor) {}
};

} // namespace tressel
