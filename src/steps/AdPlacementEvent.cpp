#include "steps/AdPlacementEvent.h"

#include "platform/Services.h"
#include "progression/Progress.h"

namespace tressel {

void LogAdPlacementEvent(const std::string& name, int adReady, const std::string& location) {
    const Progress& p = Progress::Instance();
    AnalyticsParams params{{"lastMissionID", p.CurrentLevel() + p.LevelMultiplier() * 105}};
    if (adReady >= 0) params.emplace_back("adReady", adReady);
    params.emplace_back("location", location);
    Services::analytics().LogCustomEvent(name, params);
}

} // namespace tressel
