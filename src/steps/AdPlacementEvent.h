#pragma once

#include <string>

namespace tressel {

// "rvImpression" / "rvClicked" / "rvWatched" of a rewarded offer; adReady < 0 leaves it out.
// lastMissionID is the running level number.
void LogAdPlacementEvent(const std::string& name, int adReady, const std::string& location);

} // namespace tressel
