#pragma once

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tressel {

class SimulatedServices;

// One headless run of the game: the engine, the save store, the services kit and scripted
// input, wired together with the default content. Process-wide state (the progress record,
// shared events, the services kit) is reset on construction, so runs in one process are independent.
class GameRunner {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Empty: an in-memory store.
        std::string savePath;
        // "ready", "none" or "flaky": the simulated services kit with that advertising policy.
        // Empty: the recording kit, which answers at once (tests tune it through Services::recorder()).
        std::string ads;
        // A locale name such as "pt_BR" or "ja" in place of the environment's; empty: the environment.
        std::string lang;
        // Every this many seconds of game time the game goes to the background for
        // backgroundSeconds of real time (focus, pause, resume); 0: never.
        double backgroundEvery = 0;
        double backgroundSeconds = 0;

        // A run that does not depend on the machine's locale either (English), for tests and tools.
        static Options seeded(std::uint64_t seed, std::string savePath = {}, std::string ads = {}) {
            Options o;
            o.lang = "en";
            o.seed = seed;
            o.savePath = std::move(savePath);
            o.ads = std::move(ads);
            return o;
        }
    };

    explicit GameRunner(Options options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // False (with a log line) when the options cannot be used.
    bool ok() const { return ok_; }

    // Loads the splash scene; the main scene follows on a later frame.
    void boot();
    // One frame, then a trip to the background when one is due.
    void step();
    void run(std::int64_t frames);
    // Puts the game in the background for the given seconds of real time: no frame runs,
    // real time passes and game time does not.
    void background(double seconds);
    // Told of every trip to the background the runner makes (after the frame it follows).
    void onBackground(std::function<void(double seconds)> observer) { onBackground_ = std::move(observer); }
    int backgroundTrips() const { return backgroundTrips_; }

    Engine& engine() { return *engine_; }
    std::uint64_t seed() const { return seed_; }
    ScriptedInput& input() { return input_; }
    KeyValueStore& store() { return *store_; }
    SimulatedServices* kit() { return kit_.get(); }

    // One line saying where the game is.
    std::string describe() const;

    // Clears every process-wide value the game keeps between scenes (shared events, single
    // instances, flags, journals), as a fresh process would have them.
    static void resetSharedState();

private:
    bool ok_ = true;
    std::int64_t backgroundEveryTicks_ = 0;
    std::int64_t nextBackgroundTicks_ = 0;
    double backgroundSeconds_ = 0;
    int backgroundTrips_ = 0;
    std::uint64_t seed_ = 1;
    std::function<void(double)> onBackground_;
    std::unique_ptr<KeyValueStore> store_;
    ScriptedInput input_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SimulatedServices> kit_;
};

} // namespace tressel
