#pragma once

#include <cstdint>

namespace tressel {

// The one source of randomness for the whole game (PCG32). Ranges are mapped with our own code,
// not the standard library's distributions, so results are the same with every compiler.
class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t currentSeed();

    static std::uint32_t next();
    // A whole number from minInclusive to maxInclusive, both ends included.
    static int rangeInclusive(int minInclusive, int maxInclusive);
    // A whole number from minInclusive up to but not including maxExclusive; minInclusive when empty.
    static int range(int minInclusive, int maxExclusive);
    // A float from 0 to 1, both ends included.
    static float value();
    // A float from min to max.
    static float range(float min, float max);
    static bool chance(float probability);

private:
    static std::uint32_t below(std::uint32_t bound);
};

} // namespace tressel
