#pragma once

#include "play/PhasePlayer.h"
#include "shared/GameState.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace tressel {

class Button;
class GameRunner;
class HubUi;

// What the autoplayer does in the hub between customers, as a person would: now and then it
// visits the salon and buys what it can afford (sometimes through an advertisement), the tools
// shop to claim and equip, the collection, the items list and the settings, and comes back.
// It acts only through taps on shown, usable buttons and the back key. Its choices come from its
// own generator, so the game's random numbers are the same with or without it.
class HubErrands {
public:
    struct Tally {
        // Upgrades applied per track (interior, wall, floor) and by which way.
        int bought[3] = {0, 0, 0};
        int byCoins = 0, byAd = 0, free = 0;
        int coinsSpent = 0;
        int claimed = 0;
        int equipped = 0; // changes of an equipped tool, claims included
        int visits = 0; // side screens entered
        int visitsTo[7] = {0, 0, 0, 0, 0, 0, 0}; // by top-level state
        int toggles = 0;
    };

    // Not enabled: it visits nothing and leaves any side screen at once by the back key.
    HubErrands(GameRunner& runner, bool watchAds, std::uint64_t seed, bool enabled = true);

    // In the hub with the customer in and no VIP offer. True when it tapped something (or waits),
    // false when the player may start the level.
    bool inHub(HubUi& hub);
    // In a side screen: one action when the input is free.
    void inSideScreen(GameState state);
    // Every frame, whatever the state: notices upgrades and claims and the screen changes.
    void observe(std::optional<GameState> state);

    const Tally& tally() const { return tally_; }
    // What was done since the last call, for a visit's report line: "bought" (track and how:
    // "coins", "advertisement" or "free"), "claimed" and "equipped" (kind and id), "coinsSpent".
    nlohmann::json takeReport();

private:
    enum class Way { None, Coins, Ad, Free };

    int pick(int count) { return choices_.rangeInclusive(0, count - 1); }
    bool chance(int percent) { return choices_.chance(percent / 100.0); }
    void tap(Button* button);
    void plan(HubUi& hub);
    void salon();
    void tools();
    void collection();
    void settings();
    void leave(Button* back);

    GameRunner& runner_;
    bool watchAds_;
    bool enabled_;
    ChoiceSource choices_;
    Tally tally_;

    int plannedLevel_ = -1;
    std::vector<GameState> plan_;
    std::optional<GameState> screen_;
    std::int64_t enteredTicks_ = 0;
    int step_ = 0;
    int pick_ = 0;
    bool adAllowed_ = false;
    Way pending_[3] = {Way::None, Way::None, Way::None};
    int levels_[3] = {0, 0, 0};
    int owned_[3] = {0, 0, 0};
    int equipped_[3] = {1, 1, 1};
    int coins_ = 0;
    nlohmann::json report_;
};

} // namespace tressel
