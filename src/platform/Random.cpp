/*
 * Draws pseudo-random numbers from one process-wide generator that starts seeded with 0. Integer,
 * float and chance draws all go through next(), so each call moves the one shared sequence on, and
 * the same seed with the same order of calls gives the same results. Integer ranges pass through
 * below(), which may consume more than one draw.
 */
#include "platform/Random.h"

namespace tressel {

namespace {
struct Pcg32 {
    std::uint64_t state = 0;
    std::uint64_t inc = 1;
    std::uint64_t seedValue = 0;

    void seed(std::uint64_t s) {
        seedValue = s;
        state = 0;
        // The increment has to be odd for the generator to reach its full period of 2^64; the
        // final OR sets that bit.
        inc = (0xda3e39cb94b95bdbULL << 1u) | 1u;
        step();
        state += s;
        step();
    }
    std::uint32_t step() {
        const std::uint64_t old = state;
        state = old * 6364136223846793005ULL + inc;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};
Pcg32& gen() {
    static Pcg32 g = [] {
        Pcg32 p;
        p.seed(0);
        return p;
    }();
    return g;
}
} // namespace

void Random::seed(std::uint64_t s) { gen().seed(s); }
std::uint64_t Random::currentSeed() { return gen().seedValue; }
std::uint32_t Random::next() { return gen().step(); }

std::uint32_t Random::below(std::uint32_t bound) {
    if (bound <= 1) return 0;
    // Rejection keeps every value equally likely.
    const std::uint32_t threshold = (0u - bound) % bound;
    // For bound 6 the threshold is 2^32 mod 6 = 4: draws 0 to 3 are thrown away, leaving a count
    // divisible by 6.
    for (;;) {
        const std::uint32_t r = next();
        if (r >= threshold) return r % bound;
    }
}

int Random::rangeInclusive(int lo, int hi) {
    if (hi < lo) return lo;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    // Only the full int range gives a span of 2^32, which below() cannot take, so a raw draw
    // serves as the offset.
    if (span > 0xffffffffULL) return static_cast<int>(static_cast<std::int64_t>(lo) + next());
    return static_cast<int>(static_cast<std::int64_t>(lo) + below(static_cast<std::uint32_t>(span)));
}

int Random::range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return rangeInclusive(lo, hiExclusive - 1);
}

float Random::value() {
    // 24 bits are exact in a float; dividing by 2^24 - 1 lets both ends occur.
    return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1u);
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value(); }

bool Random::chance(float p) {
    // Against a draw from [0, 1): chance(1) is always true and chance(0) never.
    return static_cast<float>(next() >> 8) / static_cast<float>(1u << 24) < p;
}

} // namespace tressel
