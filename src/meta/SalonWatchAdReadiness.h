#pragma once

#include "meta/SalonUi.h"
#include "platform/Component.h"

namespace tressel {

// Keeps a salon track's watch-ad button (on the same object) in step with the rewarded-ad
// readiness flag, checking every timeCheckDuration seconds while shown: usable with a normal
// backdrop when an ad is ready (logging "rvImpression" once per showing of the screen), greyed
// and unusable otherwise. A maxed track is left alone.
class SalonWatchAdReadiness : public Component {
public:
    SalonUi* salonUi = nullptr;
    float timeSpent = 0;
    float timeCheckDuration = 0.5f;

protected:
    explicit SalonWatchAdReadiness(SalonTrack track) : mTrack(track) {}
    void update() override;

private:
    SalonTrack mTrack;
};

} // namespace tressel
