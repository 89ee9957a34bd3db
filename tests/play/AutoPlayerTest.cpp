#include "play/AutoPlayer.h"
#include "play/GameRunner.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tressel {
namespace {

// Kept alive while another player plays the next level, from where the first one's run had its
// frame (now overwritten): the first player's handlers, raised by that level's coins and screens,
// must not read what that frame held.
TEST(AutoPlayer, AKeptPlayersHandlersHoldNothingOfItsRunsFrame) {
    GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
    runner.boot();
    AutoPlayer kept(runner, {1, true});
    ASSERT_TRUE(kept.run()) << kept.error();
    AutoPlayer next(runner, {1, true});
    auto playOverTheOldFrame = [&] {
        volatile unsigned char scribble[16384];
        std::memset(const_cast<unsigned char*>(scribble), 0, sizeof scribble);
        return next.run();
    };
    EXPECT_TRUE(playOverTheOldFrame()) << next.error();
    EXPECT_EQ(next.visitCount(), 1);
}

} // namespace
} // namespace tressel
