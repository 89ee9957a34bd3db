#include "play/GameRunner.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tressel {
namespace {

struct Outcome {
    std::map<std::string, KeyValueStore::Value> store;
    std::vector<std::string> transcript;
    std::string where;
};

Outcome play(std::uint64_t seed, int frames) {
    GameRunner runner(GameRunner::Options::seeded(seed));
    runner.boot();
    runner.run(frames);
    return {runner.store().all(), Services::transcript().lines(), runner.describe()};
}

// One assertion catches any change that makes a run depend on something besides seed and input.
TEST(Determinism, SameSeedSameSaveAndSameTranscript) {
    const Outcome a = play(7, 900);
    const Outcome b = play(7, 900);
    EXPECT_EQ(a.store, b.store);
    EXPECT_EQ(a.transcript, b.transcript);
    EXPECT_EQ(a.where, b.where);
}

} // namespace
} // namespace tressel
