// One scripted run, hashed: any change to what the game does under a seed changes this hash.
// When a change of behaviour is intended, run this test, check the new transcript is right, and
// put the hash it prints here.
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace tressel {
namespace {

constexpr std::uint64_t kGoldenHash = 0x93a3712fc1d4fd81ULL;

std::uint64_t fnv1a(std::uint64_t h, const std::string& text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    return h;
}

TEST(GoldenRun, TwelveLevelsUnderSeedOneGiveTheKnownTranscriptAndSave) {
    GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
    runner.boot();
    AutoPlayer player(runner, {12, true});
    ASSERT_TRUE(player.run()) << player.error();
    std::uint64_t h = 14695981039346656037ULL;
    for (const auto& line : Services::transcript().lines()) h = fnv1a(h, line + "\n");
    h = fnv1a(h, runner.store().getString("progress"));
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxULL", static_cast<unsigned long long>(h));
    EXPECT_EQ(h, kGoldenHash) << "the run now hashes to " << hex << " (" << Services::transcript().lines().size()
                              << " transcript lines)";
}

} // namespace
} // namespace tressel
