#pragma once

#include "platform/Component.h"

namespace tressel {

// Keeps a watch-ad button (on the same object) usable exactly while a rewarded ad is ready and
// this button's ad has not been used, checking every timeCheckDuration seconds while shown.
class IsAdAvailable : public Component {
public:
    float timeSpent = 0;
    float timeCheckDuration = 0.5f;
    // The ad of this button has been used; cleared each time the button is shown.
    bool adSeen = false;

    // Marks the ad used, makes the button unusable at once and ends its shake animation.
    void ForceDisable();
    // Clears the mark; the shake stays ended.
    void ForceEnable() { adSeen = false; }

protected:
    void onEnable() override { adSeen = false; }
    void update() override;
};

} // namespace tressel
