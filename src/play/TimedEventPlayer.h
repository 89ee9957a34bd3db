#pragma once

#include "platform/Object.h"

#include <nlohmann/json.hpp>

namespace tressel {

class Engine;
class ScriptedInput;
class ShortTimedEvent;
class ShortTimedEventsManager;

// Collects the timed event when it is ready, as a person would: taps the ready widget, the shown
// reward and the collect control, each only while it is shown and usable. Also notes every
// collection, whoever made it, for the report.
class TimedEventPlayer {
public:
    // Looks at the event once per loop; true while the event holds the player's attention
    // (a tap was queued, or its popup is open and the next control has not come up yet).
    bool act(Engine& engine, ScriptedInput& input);
    // Watches for collections; call once per loop, whatever the game is doing.
    void observe(Engine& engine);
    // The collections noted since the last call, as report entries ({"award", "amount"}).
    nlohmann::json takeCollected();
    int collectedCount() const { return total_; }

private:
    ShortTimedEvent* liveEvent(Engine& engine);

    Ref<ShortTimedEventsManager> manager_;
    nlohmann::json collected_ = nlohmann::json::array();
    int lastAwardNumber_ = -1;
    int awardType_ = -1;
    int amount_ = 0;
    int total_ = 0;
};

} // namespace tressel
