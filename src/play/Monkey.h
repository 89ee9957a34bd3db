#pragma once

#include "play/GameRunner.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tressel {

// Plays the game as a careless player would: taps anywhere (more often on shown buttons), drags
// of every length, holds, quick double taps, the back key and trips to the background (focus
// lost, pause, resume after real time away), all through the input layer and the engine, with
// choices of its own random source (the game's stays the game's). After every frame it checks
// what must always hold:
//   "one-state"      the top-level flow has exactly one current state;
//   "level-range"    currentLevel lies within 1..105;
//   "coins"          coins are never negative and fall only by a purchase of a salon upgrade;
//   "stored-record"  the record in the store (and, for a save file, in the file) reads back
//                    equal to the one in memory;
//   "not-stuck"      within every 60 s of game time some usable control or a running mini-game
//                    exists.
//   "restart"        after the player quits, the game starts again on the same save with the
//                    record it had at the quit.
// Mini-games not built yet end through their phase's own completion call after a few seconds,
// as the autoplayer's stand-in does, so the screens after them are reached too. Frames are
// counted over the whole run, restarts included.
class Monkey {
public:
    struct Options {
        // Seeds the monkey's own choices; the game's seed is the runner's.
        std::uint64_t seed = 1;
        // The input as a recorded game (see InputRecording), written as the run goes, for
        // tressel replay; empty: none.
        std::string inputLogPath;
    };

    struct Violation {
        std::int64_t frame = 0;
        std::string invariant; // one of the names above
        std::string detail;
    };

    // Boots the game under the given options (an empty save path: a store in memory, carried
    // over restarts as a device keeps its storage).
    Monkey(GameRunner::Options game, Options options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs this many more frames; the first violation ends the run.
    std::optional<Violation> run(std::int64_t frames);
    GameRunner& runner() { return *runner_; }

    // False when the input log could not be opened or a line of it was lost.
    bool inputLogOk() const;
    // Writes the input log's end line and closes it (the destructor does too); false as inputLogOk().
    bool finishInputLog();
    std::int64_t framesRun() const { return framesRun_; }
    // Presses of controls and back keys given so far (for a summary line).
    std::int64_t taps() const { return taps_; }
    std::int64_t backKeys() const { return backKeys_; }
    std::int64_t levelsCompleted() const { return levelsCompleted_; }
    std::int64_t restarts() const { return restarts_; }
    std::int64_t backgroundTrips() const { return backgroundTrips_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void start(const std::map<std::string, KeyValueStore::Value>* carried);

    GameRunner::Options game_;
    std::unique_ptr<GameRunner> runner_;
    Options options_;
    std::int64_t restarts_ = 0;
    std::int64_t backgroundTrips_ = 0;
    std::int64_t framesRun_ = 0;
    std::int64_t taps_ = 0;
    std::int64_t backKeys_ = 0;
    std::int64_t levelsCompleted_ = 0;
};

} // namespace tressel
