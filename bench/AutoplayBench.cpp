// The whole autoplay of ten levels as the program runs it, on the in-memory store and on a real
// SQLite save file in a temporary folder, side by side: game seconds played per wall second.
// The baseline in the same run steps an empty engine through as many frames as one autoplay of
// ten levels takes (counted by the baseline itself), so autoplay time over baseline time is
// what the game costs on top of the bare frame loop. Wall time, since a save file's cost is
// mostly waiting for the disk.

#include "BenchSupport.h"

#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tressel;
using namespace tressel::bench;

constexpr int kLevels = 10;

// Plays the levels; the frames and game seconds it took.
struct Played {
    std::int64_t frames = 0;
    double seconds = 0;
    bool ok = false;
};
Played autoplay(const std::string& savePath) {
    GameRunner runner(GameRunner::Options::seeded(1, savePath, "ready"));
    runner.boot();
    AutoPlayer player(runner, {kLevels, true});
    Played p;
    p.ok = player.run();
    p.frames = runner.engine().clock().frame;
    p.seconds = Time::time();
    return p;
}

void report(benchmark::State& state, double seconds, std::int64_t frames) {
    state.counters["game_seconds_per_wall_second"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
}

void BM_AutoplayTenLevelsMemoryStore(benchmark::State& state) {
    QuietLog quiet;
    NoTranscript none;
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const Played p = autoplay({});
        if (!p.ok) state.SkipWithError("the autoplay stopped");
        seconds += p.seconds;
        frames = p.frames;
    }
    report(state, seconds, frames);
}
BENCHMARK(BM_AutoplayTenLevelsMemoryStore)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AutoplayTenLevelsSaveFile(benchmark::State& state) {
    QuietLog quiet;
    NoTranscript none;
    ScratchDir dir("autoplay");
    double seconds = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A fresh save each time, so every run plays the same first ten levels; made before the
        // clock runs, as a player's save already exists (making a file waits for the disk a few
        // times, once in its life).
        state.PauseTiming();
        const std::string path = dir.freshFile("save");
        { SqliteKeyValueStore made(path); }
        state.ResumeTiming();
        const Played p = autoplay(path);
        if (!p.ok) state.SkipWithError("the autoplay stopped");
        seconds += p.seconds;
        frames = p.frames;
    }
    report(state, seconds, frames);
}
BENCHMARK(BM_AutoplayTenLevelsSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineEmptyFramesOfTenLevels(benchmark::State& state) {
    std::int64_t frames = 0;
    {
        QuietLog quiet;
        frames = autoplay({}).frames;
    }
    for (auto _ : state) {
        Engine engine;
        engine.run(frames);
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BaselineEmptyFramesOfTenLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
