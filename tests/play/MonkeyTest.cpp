#include "play/Monkey.h"

#include "play/InputRecording.h"

#include "flow/GameFlow.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace tressel {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The sanitizer build (a debug build too) runs the same play, shorter: it is some fifty times slower.
constexpr std::int64_t kLongRun = kSanitized ? 10000 : 100000;
constexpr std::int64_t kShortRun = kSanitized ? 3000 : 20000;

class MonkeySeeds : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(MonkeySeeds, HoldsEveryInvariantForALongCarelessPlay) {
    LogCapture quiet;
    Monkey monkey(GameRunner::Options::seeded(GetParam(), {}, "flaky"), {GetParam(), {}});
    const auto v = monkey.run(kLongRun);
    ASSERT_FALSE(v) << "seed " << GetParam() << " frame " << v->frame << " invariant " << v->invariant << ": "
                    << v->detail;
    EXPECT_EQ(monkey.framesRun(), kLongRun);
    // It got around: pressed things and (in a full-length run) finished customers and quit the game.
    // The short sanitizer run may still be painting its first customer.
    EXPECT_GT(monkey.taps(), 100);
    EXPECT_GT(monkey.backgroundTrips(), 0);
    if (!kSanitized) {
        EXPECT_GT(monkey.levelsCompleted(), 0);
        EXPECT_GT(monkey.restarts(), 0);
    }
}
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeeds, ::testing::Values(1u, 2u, 3u));

// Same seed, same play: the input it gives and the game's answers do not depend on anything else.
TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    LogCapture quiet;
    auto play = [] {
        Monkey monkey(GameRunner::Options::seeded(4, {}, "flaky"), {4, {}});
        EXPECT_FALSE(monkey.run(kShortRun));
        return std::make_pair(monkey.runner().describe() + " taps " + std::to_string(monkey.taps()) + " restarts " +
                                  std::to_string(monkey.restarts()),
                              monkey.runner().store().all());
    };
    const auto a = play();
    const auto b = play();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

// Each invariant catches the fault it is there for: the game is broken on purpose after a while
// of play and the next frames must name the broken invariant.
struct Fault {
    const char* name;
    std::function<void(Monkey&)> breakGame;
    const char* invariant;
    // Frames of play after the fault; careless input takes a while through a mini-game that is played.
    int frames = 6000;
};

class MonkeyFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(MonkeyFaults, AreNamedByTheirInvariant) {
    LogCapture quiet;
    Monkey monkey(GameRunner::Options::seeded(5), {5, {}});
    ASSERT_FALSE(monkey.run(600));
    GetParam().breakGame(monkey);
    const auto v = monkey.run(GetParam().frames);
    ASSERT_TRUE(v) << "nothing caught";
    EXPECT_EQ(v->invariant, GetParam().invariant) << v->detail;
    EXPECT_GT(v->frame, 600);
}

void disableEveryControl(Monkey& m) {
    for (Button* b : m.runner().engine().findObjectsOfType<Button>(true)) b->interactable = false;
    for (Toggle* t : m.runner().engine().findObjectsOfType<Toggle>(true)) t->interactable = false;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonkeyFaults,
    ::testing::Values(
        Fault{"NegativeCoins", [](Monkey&) { Progress::Instance().SetCurrency(-1); }, "coins"},
        Fault{"CoinsTakenWithoutAPurchase",
              [](Monkey& m) {
                  Progress::Instance().SetCurrency(Progress::Instance().Currency() + 100);
                  ASSERT_FALSE(m.run(1)) << "coins may rise";
                  Progress::Instance().SetCurrency(Progress::Instance().Currency() - 50);
              },
              "coins"},
        Fault{"LevelPastTheLast", [](Monkey&) { Progress::Instance().SetCurrentLevel(106); }, "level-range"},
        Fault{"StoreLosesTheRecord", [](Monkey& m) { m.runner().store().setString("progress", "{}"); }, "stored-record"},
        Fault{"FlowWithoutAState",
              [](Monkey& m) { m.runner().engine().findObjectOfType<GameFlow>()->machine()->Reset(); }, "one-state"},
        // Broken during colouring: the monkey still washes with the finger, then the Next button it cannot press holds it.
        Fault{"NothingToPress", disableEveryControl, "not-stuck", 20000}),
    [](const auto& info) { return std::string(info.param.name); });

// The input log is a recorded game: replayed, it plays the same game, quits and fresh starts
// included, on a save file of its own.
TEST(Monkey, ItsInputLogReplaysTheSameGameWithItsRestartsOnARealSaveFile) {
    LogCapture quiet;
    const auto dir = std::filesystem::temp_directory_path() / ("tressel-monkey-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string log = (dir / "input.jsonl").string();
    std::vector<std::string> transcript;
    std::map<std::string, KeyValueStore::Value> save;
    std::int64_t frames = 0;
    {
        // Careless play reaches the quit confirmation sooner or later; how soon depends on every
        // mini-game's timing, so the run goes on until it has quit and started again once.
        Monkey monkey(GameRunner::Options::seeded(10, (dir / "save.db").string()), {10, log});
        while (monkey.restarts() < 1 && frames < 40000) {
            const auto v = monkey.run(250);
            ASSERT_FALSE(v) << v->invariant << ": " << v->detail;
            frames += 250;
        }
        ASSERT_GE(monkey.restarts(), 1) << "the run under test must quit and start again (choose another seed)";
        // Some play after the restart, on the file the first game left.
        ASSERT_FALSE(monkey.run(500));
        frames += 500;
        ASSERT_TRUE(monkey.finishInputLog());
        transcript = Services::transcript().lines();
        save = monkey.runner().store().all();
    }
    std::string error;
    const auto rec = InputRecording::load(log, error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->endFrame, frames);
    EXPECT_GT(rec->changes.size(), 10u);
    EXPECT_TRUE(std::any_of(rec->between.begin(), rec->between.end(),
                            [](const auto& b) { return b.kind == InputRecording::Between::Kind::Restart; }));
    InputReplay replay(*rec, (dir / "replayed.db").string());
    ASSERT_TRUE(replay.start());
    while (replay.step()) {
    }
    EXPECT_EQ(replay.framesPlayed(), frames);
    EXPECT_EQ(Services::transcript().lines(), transcript);
    EXPECT_EQ(replay.runner().store().all(), save);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tressel
