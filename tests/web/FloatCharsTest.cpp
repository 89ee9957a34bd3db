// The browser build writes doubles through its own shortest-text function (its C++ library has no
// floating-point to_chars); it must give the desktop's bytes.
#include "../../web/src/compat/FloatChars.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::string desktop(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

TEST(FloatChars, WritesWhatToCharsWrites) {
    const double cases[] = {0.0,     -0.0,   1.0,    -1.0,   0.1,     0.5,         1.5,    2.675,  100.0,  1e15,
                            1e16,    1e17,   1e21,   1e22,   1.5e22,  123456789.0, 1e-4,   1e-5,   1e-7,   0.000123,
                            3.25e-9, 1.0 / 3, 2.0 / 3, 60.0,   1.0 / 60, 0.016666666666666666, 4.35,   99.99,
                            std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(), 5e-324, 1.7976931348623157e308,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double v : cases) EXPECT_EQ(tressel::compat::shortestDouble(v), desktop(v)) << v;
}

TEST(FloatChars, WritesWhatToCharsWritesForAnyBits) {
    // Random bit patterns cover every exponent; floats and game-like values cover the usual ones.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (v != v) continue;
        ASSERT_EQ(tressel::compat::shortestDouble(v), desktop(v)) << bits;
        const double game = static_cast<double>(static_cast<float>(random() % 1000000) / 1000.0f);
        ASSERT_EQ(tressel::compat::shortestDouble(game), desktop(game)) << game;
    }
}

} // namespace
