// Autoplay of ten customer visits: game-time seconds simulated per wall second. The baseline in
// the same run steps an empty engine through the same number of frames, so the ratio of the two
// wall times is what the game itself costs on top of the frame loop.

#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tressel;

std::int64_t gFramesOfTenVisits = 0;

void BM_AutoplayTenVisits(benchmark::State& state) {
    LogCapture quiet;
    double gameSeconds = 0;
    for (auto _ : state) {
        GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
        runner.boot();
        AutoPlayer player(runner, {10, true});
        if (!player.run()) state.SkipWithError(player.error().c_str());
        gameSeconds += Time::time();
        gFramesOfTenVisits = runner.engine().clock().frame;
    }
    state.counters["game_seconds_per_wall_second"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(gFramesOfTenVisits);
}
BENCHMARK(BM_AutoplayTenVisits)->Unit(benchmark::kMillisecond);

void BM_BaselineEmptyFramesOfTenVisits(benchmark::State& state) {
    const std::int64_t frames = gFramesOfTenVisits > 0 ? gFramesOfTenVisits : 6000;
    for (auto _ : state) {
        Engine engine;
        engine.run(frames);
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_BaselineEmptyFramesOfTenVisits)->Unit(benchmark::kMillisecond);

} // namespace
