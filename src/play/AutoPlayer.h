#pragma once

#include "play/GameRunner.h"
#include "play/VisitReport.h"
#include "play/HubErrands.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tressel {

// Plays whole customer visits through what a person could do: taps on shown, usable buttons
// through the input layer and the back key, each a few tenths of a second (by its seed) after the
// player decided on it. Every mini-game is played by its PhasePlayer.
class AutoPlayer {
public:
    struct Options {
        // Levels to complete: regular customers. The VIP customers who come in between are
        // played as they come and do not count, since they do not advance the level.
        int levels = 1;
        // Watch rewarded advertisements when they are offered (VIP, reward screens).
        bool watchAds = true;
        // Give up when nothing moves on for this long (game time).
        float stuckSeconds = 300.0f;
        // Visit the hub's side screens between customers; off, it leaves any it is in by the back key.
        bool sideScreens = true;
    };

    struct Visit {
        int number = 0;
        int level = 0; // running level number
        int day = 0;
        bool vip = false;
        int played = 0;
        int passed = 0;
        int coins = 0;
        double seconds = 0; // game time at the end of the visit
        std::vector<std::string> rewardPhases; // the reward screens shown, in order
        std::string endedIn; // top-level state after the rewards
        // The seven phases in order, played or not.
        std::vector<PhaseRecord> phases;
        nlohmann::json extra = nlohmann::json::object(); // fields the screen players add
    };

    AutoPlayer(GameRunner& runner, Options options);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Steps the game until the levels are done; false when it got stuck (see error()). Each
    // visit is handed to onVisit as it ends and then dropped.
    bool run(const std::function<void(const Visit&)>& onVisit = {});

    // Customer visits played to their end so far, and how many of them were VIP customers.
    int visitCount() const { return visitCount_; }
    int vipVisitCount() const { return vipVisitCount_; }
    // VIP customers offered in the hub and let go (their VIP level is used up unplayed).
    int vipOffersSkipped() const { return vipOffersSkipped_; }
    const std::string& error() const { return error_; }
    // What the player did in the hub's side screens so far.
    HubErrands::Tally hubTally() const;
    static std::string describe(const Visit& v);
    // The visit as one line of the report.
    static nlohmann::json toJson(const Visit& v);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    GameRunner& runner_;
    Options options_;
    int visitCount_ = 0;
    int vipVisitCount_ = 0;
    int vipOffersSkipped_ = 0;
    std::string error_;
};

} // namespace tressel
