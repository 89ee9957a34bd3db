// The layout check: over hand-made lists, over a real frame with a text planted on another, and
// the program's check-frames over recorded autoplays in every language and a monkey's game.
#include "frontend/FramePainter.h"
#include "frontend/LayoutCheck.h"
#include "play/GameRunner.h"
#include "play/InputRecording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// An empty frame with no commands, texts, objects or controls, so whatever checkLayout reports
// comes from what the test adds. The screen fills the whole 540 by 960 frame, which puts its right
// edge at x = 540 for the cases below.
DrawList screenList() {
    DrawList list;
    list.width = 540;
    list.height = 960;
    list.screen = {0, 0, 540, 960};
    return list;
}

// Adds one drawn text. The box is the room it is given, while w and h are the size the text itself
// takes, so the two can disagree on purpose. The command refers to its text and object by index,
// which is why both are pushed first and size() - 1 is taken afterwards. Each call adds its own
// object entry, even for a repeated name.
void text(DrawList& list, const char* object, DrawBox box, float w, float h, std::uint8_t alpha = 255) {
    list.objects.emplace_back(object);
    list.texts.push_back({object, DrawFace::Latin, 20, w, h});
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.box = box;
    c.color = {255, 255, 255, alpha};
    c.text = static_cast<int>(list.texts.size()) - 1;
    c.object = static_cast<int>(list.objects.size()) - 1;
    list.commands.push_back(c);
}

// Adds a filled box that names no object or text and keeps the default kind. Commands are drawn in
// list order, so it covers only what was added before it.
void panel(DrawList& list, DrawBox box, std::uint8_t alpha) {
    DrawCommand c;
    c.box = box;
    c.color = {200, 200, 200, alpha};
    list.commands.push_back(c);
}

// Keeps the order and the number of the problems, so a case fails on a duplicate or an extra
// finding as well as on a missing one.
std::vector<LayoutProblem::Kind> kinds(const DrawList& list) {
    std::vector<LayoutProblem::Kind> out;
    for (const auto& p : checkLayout(list)) out.push_back(p.kind);
    return out;
}

TEST(LayoutCheck, FindsWhatMakesAFrameHardToReadOrPlay) {
    using K = LayoutProblem::Kind;
    // make is a plain function pointer, so the lambdas in the table can't capture anything; each
    // builds its frame only from the list it is handed.
    struct Case {
        const char* what;
        void (*make)(DrawList&);
        std::vector<K> found;
    };
    // Each case is built to raise no more than the kind it is about. The 130 wide text in a 100
    // wide box starts at x = 50, so its 30 extra units stay on the screen and only TooBig is
    // expected. The boxes side by side meet at x = 100, and touching is not an overlap.
    const Case cases[] = {
        {"side by side", [](DrawList& l) { text(l, "a", {0, 0, 100, 40}, 90, 30); text(l, "b", {100, 0, 100, 40}, 90, 30); }, {}},
        {"one over the other", [](DrawList& l) { text(l, "a", {0, 0, 100, 40}, 90, 30); text(l, "b", {40, 10, 100, 40}, 90, 30); },
         {K::Overlap}},
        {"an opaque panel between",
         [](DrawList& l) {
             text(l, "a", {0, 0, 100, 40}, 90, 30);
             // At alpha 255 the panel hides the first text completely, so the second has nothing
             // readable beneath it. The next case differs only in its alpha of 150, which leaves
             // the first text showing through, and the overlap counts again.
             panel(l, {0, 0, 300, 300}, 255);
             text(l, "b", {40, 10, 100, 40}, 90, 30);
         },
         {}},
        {"a dimming backdrop between",
         [](DrawList& l) {
             text(l, "a", {0, 0, 100, 40}, 90, 30);
             panel(l, {0, 0, 300, 300}, 150);
             text(l, "b", {40, 10, 100, 40}, 90, 30);
         },
         {K::Overlap}},
        {"faded out", [](DrawList& l) { text(l, "a", {0, 0, 100, 40}, 90, 30); text(l, "b", {40, 10, 100, 40}, 90, 30, 0); }, {}},
        {"larger than its box", [](DrawList& l) { text(l, "a", {50, 0, 100, 40}, 130, 30); }, {K::TooBig}},
        {"partly out of the screen", [](DrawList& l) { text(l, "a", {500, 0, 100, 40}, 90, 30); }, {K::OffScreen}},
        {"slid away off the screen",
         [](DrawList& l) {
             // Both boxes begin beyond x = 540 and also lie over each other, yet neither OffScreen
             // nor Overlap is expected: a text nobody can see can't be hard to read.
             text(l, "a", {700, 0, 100, 40}, 90, 30);
             text(l, "b", {710, 0, 100, 40}, 90, 30);
         },
         {}},
        {"unmarked control",
         [](DrawList& l) {
             l.objects.emplace_back("btn");
             // The four controls share one object and one box. Each of the last three differs from
             // the first in a single flag, and just one problem is expected for the whole set.
             l.controls.push_back({0, {0, 0, 100, 100}, true, false, false});
             l.controls.push_back({0, {0, 0, 100, 100}, true, true, false});
             l.controls.push_back({0, {0, 0, 100, 100}, true, false, true});
             l.controls.push_back({0, {0, 0, 100, 100}, false, false, false});
         },
         {K::Unmarked}},
    };
    for (const Case& c : cases) {
        DrawList list = screenList();
        c.make(list);
        EXPECT_EQ(kinds(list), c.found) << c.what;
    }
    // Cut by the screen's edge while sliding away is no fault; standing still there is.
    DrawList before = screenList(), now = screenList();
    // The box moves from x = 480 to 500 between the frames, and its right end is past 540 in both.
    // Passing a frame as its own predecessor means nothing moved, so the same cut is reported.
    text(before, "a", {480, 0, 100, 40}, 90, 30);
    text(now, "a", {500, 0, 100, 40}, 90, 30);
    EXPECT_TRUE(checkLayout(now, &before).empty());
    EXPECT_EQ(checkLayout(now, &now).size(), 1u);

    DrawList named = screenList();
    text(named, "Panel/Title", {0, 0, 100, 40}, 90, 30);
    text(named, "Panel/Count", {40, 10, 100, 40}, 90, 30);
    const auto found = checkLayout(named);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].describe().find("Panel/Title and Panel/Count"), std::string::npos) << found[0].describe();
}

// A status of -1 means there is no exit code: the command could not be started, or it did not exit
// normally.
struct Outcome {
    int status = -1;
    std::string out;
};

// Runs the program through the shell, which splits args at spaces. Error output is merged into
// out, so messages printed to either stream appear in a failed test.
Outcome run(const std::string& args) {
    Outcome r;
    FILE* p = popen((std::string(TRESSEL_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    // Reads to the end before pclose, so the program can't stall on a full pipe or lose its output
    // to an early close.
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct CheckedRecording : ::testing::Test {
    // The process id and the test name keep tests running in parallel out of each other's files.
    // GoogleTest builds a new fixture for each test, so the current test is already known here.
    fs::path dir = fs::temp_directory_path() / ("tressel-layout-" + std::to_string(getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
};

// A real frame with a text planted over another is found, with both objects named; the frame
// without it is clean.
TEST_F(CheckedRecording, APlantedOverlapInARealFrameIsFound) {
    FontLibrary fonts;
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    ASSERT_EQ(run("autoplay --levels 1 --seed 4 --save " + at("s.db") + " --record " + at("r.jsonl")).status, 0);
    std::string error;
    const auto rec = InputRecording::load(at("r.jsonl"), error);
    ASSERT_TRUE(rec) << error;
    InputReplay replay(*rec, {});
    ASSERT_TRUE(replay.start());
    // The step result ends the loop when a recording is shorter than 200 frames.
    while (replay.framesPlayed() < 200 && replay.step()) {
    }
    FramePainter drawer(fonts);
    DrawList list;
    drawer.build(replay.runner().engine(), 540, 960, list);
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty result.
    EXPECT_TRUE(checkLayout(list).empty()) << checkLayout(list).front().describe();
    const auto texts = list.textCommands();
    ASSERT_FALSE(texts.empty());
    // A copy, because the push_back below may move the commands in memory. It keeps the index of
    // the same text, so shifting it by 3 leaves it almost wholly over the first one.
    DrawCommand planted = *texts.front();
    planted.box.x += 3;
    // Without an object of its own the copy would carry the first text's name, and the description
    // could not tell the two apart.
    list.objects.emplace_back("Planted");
    planted.object = static_cast<int>(list.objects.size()) - 1;
    list.commands.push_back(planted);
    const auto found = checkLayout(list);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, LayoutProblem::Kind::Overlap);
    EXPECT_NE(found[0].describe().find("Planted"), std::string::npos) << found[0].describe();
}

// Every frame of an autoplay in each language reads well: twelve levels in English, two in the
// others (the screens they add are English's too; the suite stays quick on two cores).
TEST_F(CheckedRecording, EveryFrameOfAnAutoplayInEachLanguageIsClean) {
    for (const char* lang : {"en", "de", "zh_TW", "zh_CN", "fr", "it", "ja", "ko", "pt_BR", "ru", "es_ES", "tr"}) {
        const std::string levels = std::string(lang) == "en" ? "12" : "2";
        const std::string rec = at(std::string(lang) + ".jsonl");
        // A failed autoplay ends the whole test, as there is no recording to check. A problem
        // found by check-frames is only an EXPECT, so the remaining languages still run.
        ASSERT_EQ(run("autoplay --levels " + levels + " --seed 1 --lang " + lang + " --save " + at(std::string(lang) + ".db") +
                      " --record " + rec)
                      .status,
                  0)
            << lang;
        const Outcome checked = run("check-frames --replay " + rec);
        EXPECT_EQ(checked.status, 0) << lang << "\n" << checked.out;
        // The exit code alone is not enough; the summary must agree. The colon and space are part
        // of the search, so ": 10 problems" doesn't match.
        EXPECT_NE(checked.out.find(": 0 problems"), std::string::npos) << checked.out;
    }
}

// A careless player's game, with its trips to the background and restarts.
TEST_F(CheckedRecording, EveryFrameOfAMonkeysGameIsClean) {
    const std::string rec = at("monkey.jsonl");
    ASSERT_EQ(run("monkey --frames 30000 --seed 3 --input-log " + rec).status, 0);
    const Outcome checked = run("check-frames --replay " + rec);
    EXPECT_EQ(checked.status, 0) << checked.out;
}

// Wrong arguments give 2 and a recording that can't be read gives 1. The third call has both a
// stray --seed and a missing file and expects 2, so arguments are judged before the file is
// opened.
TEST_F(CheckedRecording, RefusesWhatItCannotCheck) {
    EXPECT_EQ(run("check-frames").status, 2);
    EXPECT_EQ(run("check-frames --replay " + at("missing.jsonl")).status, 1);
    EXPECT_EQ(run("check-frames --seed 3 --replay " + at("missing.jsonl")).status, 2);
    EXPECT_EQ(run("autoplay --frames 10 --where " + at("w.txt")).status, 2) << "--where goes with check-frames";
}

// Where the game is, a line each time it changes: the gallery picks its frames from these.
TEST_F(CheckedRecording, WhereTheGameIsIsWrittenEachTimeItChanges) {
    ASSERT_EQ(run("autoplay --levels 1 --seed 4 --save " + at("s.db") + " --record " + at("r.jsonl")).status, 0);
    ASSERT_EQ(run("check-frames --replay " + at("r.jsonl") + " --where " + at("where.txt")).status, 0);
    FILE* f = std::fopen(at("where.txt").c_str(), "r");
    // Must be an ASSERT, since reading and closing a null file would crash the test.
    ASSERT_TRUE(f);
    std::string all;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) all.append(buf, n);
    std::fclose(f);
    for (const char* place : {"state=Play phase=Trimming", "state=Play phase=Coloring", "reward=Scoring screens=RewardScreen,ScoringUi"})
        EXPECT_NE(all.find(place), std::string::npos) << place << "\n" << all;
    // With one line for each change, the newlines count the changes. The limit is an upper bound
    // that catches a line being written for every frame, not an exact figure.
    EXPECT_LT(std::count(all.begin(), all.end(), '\n'), 200) << "only the changes";
}

} // namespace
} // namespace tressel
