#pragma once

#include "platform/Engine.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tressel {

// One headless run of the game: the engine, the save store, the services kit and scripted
// input, wired together with the default content. Process-wide state (the progress record,
// shared events, the services kit) is reset on construction, so runs in one process are independent.
class GameRunner {
public:
    struct Options {
        std::uint64_t seed = 1;
        // Empty: an in-memory store.
        std::string savePath;
    };

    explicit GameRunner(Options options);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    // Loads the splash scene; the main scene follows on a later frame.
    void boot();
    void step() { engine_->step(); }
    void run(std::int64_t frames) { engine_->run(frames); }

    Engine& engine() { return *engine_; }
    ScriptedInput& input() { return input_; }
    KeyValueStore& store() { return *store_; }

    // One line saying where the game is.
    std::string describe() const;

private:
    std::unique_ptr<KeyValueStore> store_;
    ScriptedInput input_;
    std::unique_ptr<Engine> engine_;
};

} // namespace tressel
