/*
 * Checks that a runner makes its background trips by game time, and that a negative or infinite
 * trip length leaves it not ok.
 */
#include "play/GameRunner.h"

#include <gtest/gtest.h>

#include <limits>

namespace tressel {
namespace {

TEST(GameRunner, GoesToTheBackgroundEveryPeriodOfGameTime) {
    GameRunner::Options o = GameRunner::Options::seeded(1);
    o.backgroundEvery = 0.5;
    o.backgroundSeconds = 20;
    GameRunner runner(o);
    ASSERT_TRUE(runner.ok());
    runner.boot();
    // 29 frames are about 0.483 s, just short of the first trip.
    runner.run(29);
    EXPECT_EQ(runner.backgroundTrips(), 0);
    runner.step(); // 0.5 s
    EXPECT_EQ(runner.backgroundTrips(), 1) << "one trip each 0.5 s of game time, the first at 0.5 s";
    // 120 frames in all, so trips fall at 0.5, 1, 1.5 and 2 s; the time away counts in real time
    // only.
    runner.run(90);
    EXPECT_EQ(runner.backgroundTrips(), 4);
    EXPECT_FLOAT_EQ(Time::time(), 2.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f + 4 * 20.0f);
}

TEST(GameRunner, RefusesBackgroundTripsItCannotMake) {
    for (double seconds : {-1.0, std::numeric_limits<double>::infinity()}) {
        GameRunner::Options o = GameRunner::Options::seeded(1);
        o.backgroundEvery = 1;
        o.backgroundSeconds = seconds;
        GameRunner runner(o);
        EXPECT_FALSE(runner.ok()) << seconds;
    }
}

} // namespace
} // namespace tressel
