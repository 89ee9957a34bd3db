// Recorded games as the program writes and replays them, and screenshots drawn from them.
#include "frontend/FontLibrary.h"
#include "frontend/FrameDrawer.h"
#include "frontend/PngFile.h"
#include "meta/HeaderUi.h"
#include "platform/Engine.h"
#include "play/GameRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status = -1;
    std::string out;
};

Outcome run(const std::string& args) {
    Outcome r;
    const std::string cmd = std::string(TRESSEL_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One recording of three levels from a fresh save, shared by the tests that only read it.
struct Recorded : ::testing::Test {
    static inline fs::path dir;
    static void SetUpTestSuite() {
        dir = fs::temp_directory_path() / ("tressel-recorded-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const Outcome r = run("autoplay --levels 3 --seed 4 --save " + at("a.db") + " --record " + at("r.jsonl"));
        ASSERT_EQ(r.status, 0) << r.out;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static std::string at(const char* name) { return (dir / name).string(); }
    static long long endFrame() {
        const std::string text = slurp(at("r.jsonl"));
        const auto last = text.rfind("{\"end\":");
        return last == std::string::npos ? -1 : std::stoll(text.substr(last + 7));
    }
};

TEST_F(Recorded, AutoplayOfTwelveLevelsReplaysToTheSameTranscriptAndSave) {
    const Outcome played = run("autoplay --levels 12 --seed 4 --save " + at("p.db") + " --record " + at("p.jsonl") +
                               " --events " + at("p.ev"));
    ASSERT_EQ(played.status, 0) << played.out;
    const Outcome replayed = run("replay " + at("p.jsonl") + " --save " + at("q.db") + " --events " + at("q.ev"));
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    const std::string transcript = slurp(at("p.ev"));
    EXPECT_GT(transcript.size(), 1000u);
    EXPECT_EQ(slurp(at("q.ev")), transcript);
    const Outcome a = run("save dump --save " + at("p.db"));
    const Outcome b = run("save dump --save " + at("q.db"));
    EXPECT_NE(a.out.find("currentLevel"), std::string::npos) << a.out;
    EXPECT_EQ(b.out, a.out);
}

TEST_F(Recorded, RefusesWhatWouldNotReplayOrWouldTakeAPlayersSave) {
    std::ofstream(at("player.db")) << "the player's progress";
    std::ofstream(at("cut.jsonl")) << slurp(at("r.jsonl")).substr(0, 300);
    const std::string rec = at("r.jsonl");
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"replay " + rec + " --seed 5", 2, "brings its own seed"},
        {"replay " + rec + " --lang ja", 2, "brings its own seed"},
        {"replay " + rec + " --save " + at("player.db"), 1, "exists"},
        {"replay " + at("missing.jsonl"), 1, "cannot read"},
        {"replay " + at("cut.jsonl"), 1, "line"},
        {"replay", 2, "needs the path"},
        {"screenshot " + at("x.png"), 2, "--frame"},
        {"screenshot --frame 99999999 --replay " + rec + " " + at("x.png"), 1, "the recording ends at frame"},
        {"autoplay --frames 1 --record " + at("no/such/dir/r.jsonl"), 2, "cannot write the recording"},
        {"play --replay " + rec + " --record " + at("again.jsonl"), 2, "does not go with a replay"},
        {"monkey --frames 5 --record " + at("m.jsonl"), 2, "--input-log"},
        {"autoplay --frames 5 --capture " + at("cap"), 2, "--capture goes with play"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_EQ(slurp(at("player.db")), "the player's progress");
    EXPECT_FALSE(fs::exists(at("x.png")));
}

// The counter of a screenshot, against the coins of the save drawn alone in the counter's place.
TEST_F(Recorded, ScreenshotsCoinsCounterShowsTheCoinsOfTheSave) {
    tressel::FontLibrary fonts;
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    const long long end = endFrame();
    ASSERT_GT(end, 0);
    const Outcome shot = run("screenshot --frame " + std::to_string(end) + " --replay " + at("r.jsonl") + " " + at("end.png"));
    ASSERT_EQ(shot.status, 0) << shot.out;
    tressel::FramePixels frame;
    ASSERT_TRUE(tressel::PngFile::read(at("end.png"), frame));

    const auto dump = nlohmann::json::parse(run("save dump --save " + at("a.db")).out, nullptr, false);
    const auto progress = nlohmann::json::parse(dump.value("progress", std::string("{}")), nullptr, false);
    const int coins = progress.value("currency", -1);
    ASSERT_GT(coins, 0) << "three levels earn coins";

    // Where the game puts its counter, and how it draws it.
    struct {
        tressel::Rect rect;
        float fontSize = 0;
        tressel::Color color;
    } counter;
    {
        tressel::GameRunner runner(tressel::GameRunner::Options::seeded(4));
        runner.boot();
        runner.run(3);
        auto* header = runner.engine().findObjectOfType<tressel::HeaderUi>(true);
        ASSERT_TRUE(header && header->mCurrencyText);
        counter.rect = header->mCurrencyText->rect;
        counter.fontSize = header->mCurrencyText->fontSize;
        counter.color = header->mCurrencyText->color;
    }
    auto reference = [&](int value) {
        tressel::Engine engine;
        auto* t = engine.createObject("Counter")->addComponent<tressel::TextEngineText>();
        t->rect = counter.rect;
        t->fontSize = counter.fontSize;
        t->color = counter.color;
        t->text = std::to_string(value);
        tressel::FrameDrawer drawer(fonts);
        tressel::FramePixels px;
        std::string error;
        EXPECT_TRUE(tressel::drawOffscreen(engine, drawer, frame.width, frame.height, px, error)) << error;
        return px;
    };
    const auto box = tressel::ScreenMapping::fit(1080, 1920, frame.width, frame.height).toOutput(counter.rect);
    auto sameRegion = [&](const tressel::FramePixels& other) {
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                if (frame.at(x, y) != other.at(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(sameRegion(reference(coins))) << "the counter shows " << coins;
    EXPECT_FALSE(sameRegion(reference(coins + 1))) << "a counter of other coins looks different";
}

} // namespace
