// Plays `--levels N --seed S` as `tressel autoplay` does and reports what its frames cost: CPU
// time per frame (the whole run's, from the process's own clock), the wall time of each frame
// (from one frame's start to the next one's, so the autoplayer's own work between frames counts),
// and game seconds per wall second. Built against a source tree's libraries by
// tools/compare-commits.sh, which runs it for two commits side by side; it uses only what every
// commit since the runner and the autoplayer exist offers.
//
//   frame-times [--levels N] [--seed S] [--save PATH]
// prints one JSON object.

#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/resource.h>

using namespace tressel;

namespace {
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return s(u.ru_utime) + s(u.ru_stime);
}
} // namespace

int main(int argc, char** argv) {
    int levels = 110;
    std::uint64_t seed = 1;
    std::string save;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--levels")) levels = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoull(argv[i + 1], nullptr, 10);
        else if (!std::strcmp(argv[i], "--save")) save = argv[i + 1];
    }
    Log::setSink([](LogLevel, std::string_view) {});
    Services::transcript().setKeepLines(false);

    using Steady = std::chrono::steady_clock;
    std::vector<float> frameMicros;
    frameMicros.reserve(1u << 20);
    Steady::time_point last{};
    bool first = true;

    const double cpuBefore = cpuSeconds();
    const Steady::time_point wallBefore = Steady::now();
    GameRunner runner(GameRunner::Options::seeded(seed, save, "ready"));
    runner.boot();
    // Called once a frame, inside it: the time between two calls is one whole frame.
    runner.engine().addAnimationSystem([&](float) {
        const Steady::time_point now = Steady::now();
        if (!first) frameMicros.push_back(std::chrono::duration<float, std::micro>(now - last).count());
        first = false;
        last = now;
    });
    AutoPlayer player(runner, {levels, true});
    const bool ok = player.run();
    const double wall = std::chrono::duration<double>(Steady::now() - wallBefore).count();
    const double cpu = cpuSeconds() - cpuBefore;
    const auto frames = runner.engine().clock().frame;
    const double gameSeconds = Time::time();

    std::vector<float> sorted = frameMicros;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        if (sorted.empty()) return 0.0;
        const auto i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
        return static_cast<double>(sorted[i]);
    };
    std::printf("{\"ok\":%s,\"levels\":%d,\"seed\":%llu,\"frames\":%lld,\"game_seconds\":%.1f,\"cpu_seconds\":%.3f,"
                "\"wall_seconds\":%.3f,\"cpu_us_per_frame\":%.3f,\"p50_us\":%.2f,\"p99_us\":%.2f,\"max_us\":%.1f,"
                "\"game_seconds_per_wall_second\":%.0f}\n",
                ok ? "true" : "false", levels, static_cast<unsigned long long>(seed), static_cast<long long>(frames),
                gameSeconds, cpu, wall, frames > 0 ? cpu * 1e6 / static_cast<double>(frames) : 0.0, pct(0.5), pct(0.99),
                sorted.empty() ? 0.0 : static_cast<double>(sorted.back()), wall > 0 ? gameSeconds / wall : 0.0);
    return ok ? 0 : 1;
}
