/*
 * Sends rewarded-offer events to analytics, tagged with a running level number. The shorter
 * overload looks the level up at the moment of the call; the longer one takes a number captured
 * earlier.
 */
#include "steps/AdPlacementEvent.h"

#include "platform/Services.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"

namespace tressel {

int AdPlacementMissionId() {
    const Progress& p = Progress::Instance();
    return ProgressUtils::RunningLevel(p.CurrentLevel(), p.LevelMultiplier());
}

void LogAdPlacementEvent(const std::string& name, int adReady, const std::string& location) {
    LogAdPlacementEvent(name, adReady, location, AdPlacementMissionId());
}

void LogAdPlacementEvent(const std::string& name, int adReady, const std::string& location, int lastMissionID) {
    AnalyticsParams params{{"lastMissionID", lastMissionID}};
    // 0 is still sent; a negative value such as -1 is not.
    if (adReady >= 0) params.emplace_back("adReady", adReady);
    params.emplace_back("location", location);
    Services::analytics().LogCustomEvent(name, params);
}

} // namespace tressel
