#pragma once

#include "play/PhasePlayer.h"
#include "rewards/RewardPhase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace tressel {

class Button;
class RewardPhasesControl;

// Plays the reward screens after a customer as a person would: waits for the stars and coins,
// watches the offered advertisement on some screens and skips on others (never without ads),
// claims or skips unlocked tools and opens the present box. Only shown, usable buttons are tapped.
class RewardScreensPlayer {
public:
    explicit RewardScreensPlayer(RewardPhasesControl& rewards) : rewards_(rewards) {}

    // A reward phase was just entered (a fresh showing of its screen).
    void begin(PlayContext& ctx, RewardPhase phase);
    // Once a frame while the phase is current, the queued input has been used and no
    // advertisement covers the screen. True when it tapped something.
    bool act(PlayContext& ctx, RewardPhase phase);

    // What the player saw on the visit's screens (the scoring screen's "scoringStars"), added to
    // the visit's report.
    void report(nlohmann::json& extra) const;
    // A new customer: forget the last one's screens.
    void reset();

private:
    bool tap(PlayContext& ctx, Button* button);
    bool actScoring(PlayContext& ctx);
    bool actToolUnlock(PlayContext& ctx);
    bool actTipJar(PlayContext& ctx);
    bool tapFirstUsable(PlayContext& ctx);

    RewardPhasesControl& rewards_;
    bool watch_ = false;       // this screen's choice: watch the advertisement
    bool watched_ = false;     // the watch control was tapped on this screen
    // The present box was tapped open; when the screen came, in game ticks.
    bool boxOpened_ = false;
    std::int64_t shownAt_ = 0;
    bool tapped_ = false;      // a control that ends the screen was tapped
    int stars_ = -1;           // stars seen on the scoring screen, -1 before it
    // The reward screens' buttons, looked up again only when the scene changed shape.
    std::uint64_t buttonsVersion_ = 0;
    std::vector<Button*> buttons_;
};

} // namespace tressel
