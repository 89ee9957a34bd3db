#pragma once

#include <cstdint>

namespace tressel {

// The clock is kept in integer microseconds so that sums do not drift and a delayed call fires
// on the same frame on every machine; the game reads floats at the edge.
struct Clock {
    static constexpr std::int64_t kTicksPerSecond = 1'000'000;
    static constexpr std::int64_t kFixedStepTicks = 20'000; // 0.02 s physics step
    static constexpr int kDefaultFramesPerSecond = 60;

    int framesPerSecond = kDefaultFramesPerSecond;
    std::int64_t frame = 0;            // frames begun so far
    std::int64_t gameTicks = 0;        // scaled game time
    std::int64_t realTicks = 0;        // unscaled time since start
    std::int64_t deltaTicks = 0;       // game time of the current frame
    std::int64_t unscaledDeltaTicks = 0;
    std::int64_t fixedTicks = 0;       // game time covered by physics steps so far
    std::int64_t awayTicks = 0;        // real time that passed without frames (in the background)
    double timeScale = 1.0;
    double scaleCarry = 0.0;
    bool inFixedStep = false;

    std::int64_t nominalStepTicks() const { return kTicksPerSecond / framesPerSecond; }
    // Advances one frame: real time follows frame * 1 s / fps exactly (plus the time spent away),
    // so steps alternate by a tick.
    void advanceFrame();

    // Not a number reads as 0; beyond about three centuries either way is held there.
    static constexpr std::int64_t toTicks(double seconds) {
        constexpr double limit = 1e16;
        if (!(seconds == seconds)) return 0;
        const double t = seconds * kTicksPerSecond;
        if (t > limit) return static_cast<std::int64_t>(limit);
        if (t < -limit) return -static_cast<std::int64_t>(limit);
        return static_cast<std::int64_t>(t + (t >= 0 ? 0.5 : -0.5));
    }
    static constexpr float toSeconds(std::int64_t ticks) {
        return static_cast<float>(static_cast<double>(ticks) / kTicksPerSecond);
    }
};

// Game-facing time. Outside a running engine it reads a resting clock whose frame time is the
// nominal step, never 0.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return Clock::toSeconds(Clock::kFixedStepTicks); }
    static std::int64_t frameCount();
    static float timeScale();
    static void setTimeScale(float scale);

    static const Clock& clock();
};

} // namespace tressel
