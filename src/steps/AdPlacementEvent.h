#pragma once

#include <string>

namespace tressel {

// "rvImpression" / "rvClicked" / "rvWatched" of a rewarded offer; adReady < 0 leaves it out.
// lastMissionID is the running level number.
void LogAdPlacementEvent(const std::string& name, int adReady, const std::string& location);
// The same for an offer of the given running level, taken before the visit could move on.
void LogAdPlacementEvent(const std::string& name, int adReady, const std::string& location, int lastMissionID);
// The running level number these events report.
int AdPlacementMissionId();

} // namespace tressel
