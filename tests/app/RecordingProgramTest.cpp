// Recorded games as the program writes and replays them, and screenshots drawn from them.
#include "TestFiles.h"
#include "colouring/ColoringStep.h"
#include "frontend/FontLibrary.h"
#include "frontend/FramePainter.h"
#include "frontend/PngFile.h"
#include "hair/HairData.h"
#include "meta/HeaderUi.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "play/GameRunner.h"
#include "play/InputRecording.h"
#include "progression/Progress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The -1 stays in place when the program could not be started or ended without an exit status, so
// it matches none of the statuses the tests expect.
struct Played {
    int status = -1;
    std::string out;
};

// The command goes through a shell, which splits args at spaces and folds stderr into stdout.
// Tests can therefore look for error messages in out, but paths placed in args must hold no spaces
// or shell characters.
Played runProgram(const std::string& args) {
    Played r;
    const std::string cmd = std::string(TRESSEL_BINARY) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the program and returns a wait status, not an exit code, so the code has to
    // be unpacked. The pipe is read to its end first: closing it early could cut off a program
    // that is still writing.
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

using tressel::testing::slurp;

// One recording of three levels from a fresh save, shared by the tests that only read it.
struct Recorded : ::testing::Test {
    // Static because googletest builds a new fixture object for each test, while the folder and
    // its recording are made once for the suite.
    static inline fs::path dir;
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's
        // folders; clearing the folder first drops what an earlier run with the same id may have
        // left.
        dir = fs::temp_directory_path() / ("tressel-recorded-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const Played r = runProgram("autoplay --levels 3 --seed 4 --save " + at("a.db") + " --record " + at("r.jsonl") +
                              " --report " + at("report.jsonl"));
        ASSERT_EQ(r.status, 0) << r.out;
    }
    static void TearDownTestSuite() { fs::remove_all(dir); }
    static std::string at(const char* name) { return (dir / name).string(); }
    // Takes the number after the last end marker in the recording. The marker is 7 characters long
    // and stoll stops at the closing brace, so {"end":1234} gives 1234. Without a marker the
    // result is -1, which callers have to rule out.
    static long long endFrame() {
        const std::string text = slurp(at("r.jsonl"));
        const auto last = text.rfind("{\"end\":");
        return last == std::string::npos ? -1 : std::stoll(text.substr(last + 7));
    }
};

TEST_F(Recorded, AutoplayOfTwelveLevelsReplaysToTheSameTranscriptAndSave) {
    const Played played = runProgram("autoplay --levels 12 --seed 4 --save " + at("p.db") + " --record " + at("p.jsonl") +
                               " --events " + at("p.ev"));
    ASSERT_EQ(played.status, 0) << played.out;
    const Played replayed = runProgram("replay " + at("p.jsonl") + " --save " + at("q.db") + " --events " + at("q.ev"));
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    const std::string transcript = slurp(at("p.ev"));
    // Two empty transcripts would compare equal, so the first has to have real content before the
    // comparison means anything. The currentLevel check does the same for the two save dumps.
    EXPECT_GT(transcript.size(), 1000u);
    EXPECT_EQ(slurp(at("q.ev")), transcript);
    const Played a = runProgram("save dump --save " + at("p.db"));
    const Played b = runProgram("save dump --save " + at("q.db"));
    EXPECT_NE(a.out.find("currentLevel"), std::string::npos) << a.out;
    EXPECT_EQ(b.out, a.out);
}

// Runs each bad command line and checks both its exit status and a telling piece of its message,
// then checks that nothing was overwritten or drawn along the way.
TEST_F(Recorded, RefusesWhatWouldNotReplayOrWouldTakeAPlayersSave) {
    std::ofstream(at("player.db")) << "the player's progress";
    // The first 300 characters of a good recording stand for one cut off in the middle; the
    // refusal has to point to a line.
    std::ofstream(at("cut.jsonl")) << slurp(at("r.jsonl")).substr(0, 300);
    const std::string rec = at("r.jsonl");
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // In this table, status 2 goes with options that are missing or do not fit together and with a
    // recording path that cannot be written. Status 1 goes with well-formed commands stopped by a
    // file's content or existence, or by a frame past the recording's end.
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
        const Played r = runProgram(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    // Checked after the whole table has run, since several cases name the same files: player.db
    // must still hold its text, and neither screenshot case may have left a picture.
    EXPECT_EQ(slurp(at("player.db")), "the player's progress");
    EXPECT_FALSE(fs::exists(at("x.png")));
}

// The counter of a screenshot, against the same frame drawn with the save's coins in the counter.
TEST_F(Recorded, ScreenshotsCoinsCounterShowsTheCoinsOfTheSave) {
    tressel::FontLibrary fonts;
    // Without fonts no text can be drawn for comparison, so the test is skipped and not failed.
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    const long long end = endFrame();
    ASSERT_GT(end, 0);
    // The recording's last frame is used because the save written by the same autoplay run holds
    // the coins as they stood at the end.
    const Played shot = runProgram("screenshot --frame " + std::to_string(end) + " --replay " + at("r.jsonl") + " " + at("end.png"));
    ASSERT_EQ(shot.status, 0) << shot.out;
    tressel::FramePixels frame;
    ASSERT_TRUE(tressel::PngFile::read(at("end.png"), frame));

    // The dump is JSON whose progress entry is itself a string of JSON, hence the second parse. A
    // missing entry falls back to an empty object, whose currency reads as -1 and fails the check
    // below.
    const auto dump = nlohmann::json::parse(runProgram("save dump --save " + at("a.db")).out, nullptr, false);
    const auto progress = nlohmann::json::parse(dump.value("progress", std::string("{}")), nullptr, false);
    const int coins = progress.value("currency", -1);
    ASSERT_GT(coins, 0) << "three levels earn coins";

    // The same frame drawn here from the recording, with the counter made to say a given number:
    // the scene behind the counter is the screenshot's, so only the counter's text can differ.
    std::string error;
    const auto rec = tressel::InputRecording::load(at("r.jsonl"), error);
    ASSERT_TRUE(rec) << error;
    tressel::InputReplay replay(*rec, std::string());
    ASSERT_TRUE(replay.start());
    // Steps the replay up to the frame the screenshot shows. It also stops if step returns false,
    // so a short recording cannot loop here for ever.
    while (replay.framesPlayed() < end && replay.step()) {
    }
    auto* header = replay.runner().engine().findObjectOfType<tressel::HeaderUi>(true);
    ASSERT_TRUE(header && header->mCurrencyText);
    const tressel::Rect counter = header->mCurrencyText->rect;
    // Changes the text of the live counter and draws without stepping the game, so successive
    // calls differ in nothing but the number. The picture has the screenshot's size, which lets
    // the two be compared pixel by pixel.
    auto reference = [&](int value) {
        header->mCurrencyText->text = std::to_string(value);
        tressel::FramePainter drawer(fonts);
        tressel::FramePixels px;
        std::string drawError;
        EXPECT_TRUE(tressel::drawOffscreen(replay.runner().engine(), drawer, frame.width, frame.height, px, drawError))
            << drawError;
        return px;
    };
    // The widget's rectangle is in the game's 1080 by 1920 screen units; the mapping turns it into
    // pixels of the screenshot, whatever size that has.
    const auto box = tressel::ScreenMapping::fit(1080, 1920, frame.width, frame.height).toOutput(counter);
    // Demands exact equality of every pixel in the box. A box without pixels would count as equal,
    // which the check with one coin more would then expose.
    auto sameRegion = [&](const tressel::FramePixels& other) {
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x)
                if (frame.at(x, y) != other.at(x, y)) return false;
        return true;
    };
    EXPECT_TRUE(sameRegion(reference(coins))) << "the counter shows " << coins;
    // Proves that the compared region really contains the digits: without it, a box lying beside
    // the counter would pass the check above.
    EXPECT_FALSE(sameRegion(reference(coins + 1))) << "a counter of other coins looks different";
}

// Where the hair is on a 540 by 960 picture: its shown renderers projected through the main
// camera as the drawer projects them, as one box of output pixels.
tressel::ScreenMapping::Box hairOnScreen(tressel::Engine& engine) {
    using namespace tressel;
    const Camera* camera = Camera::main(engine);
    auto* hair = engine.findObjectOfType<HairData>();
    // An empty box means there is nothing to measure; the caller's area checks turn that into a
    // failure.
    if (!camera || !hair) return {};
    const ScreenMapping m = ScreenMapping::fit(Input::screenWidth(), Input::screenHeight(), 540, 960);
    auto onOutput = [&](Vec3 world) {
        const Vec3 s = camera->worldToScreenPoint(world);
        const auto b = m.toOutput({s.x, s.y, 0, 0});
        return Vec2{b.x, b.y};
    };
    // The camera's own right and up axes, in world space. Steps along them lie across the view, so
    // a renderer's half width and half height are projected without being foreshortened by the
    // camera's tilt.
    const Quat turn = camera->gameObject()->rotation();
    const Vec3 right = turn.rotate({1, 0, 0}), up = turn.rotate({0, 1, 0});
    // The limits start inside out, so the first renderer replaces all four. If there is none,
    // rightmost stays below left and the empty box is returned further down.
    float left = 1e9f, top = 1e9f, rightmost = -1e9f, bottom = -1e9f;
    for (const Renderer* r : hair->gameObject()->getComponentsInChildren<Renderer>()) {
        const GameObject* o = r->gameObject();
        // The mesh size is scaled by the object's scale in the world. A mirrored object can have a
        // negative scale, hence the absolute values below.
        const Vec3 size = o->lossyScale().scaled(r->meshSize);
        const Vec2 c = onOutput(o->position());
        // The projected centre is subtracted from a projected point half a width away, and only
        // the length is kept, so it does not matter which way an axis runs on the output.
        const float rx = (onOutput(o->position() + right * (std::abs(size.x) * 0.5f)) - c).length();
        const float ry = (onOutput(o->position() + up * (std::abs(size.y) * 0.5f)) - c).length();
        left = std::min(left, c.x - rx);
        rightmost = std::max(rightmost, c.x + rx);
        top = std::min(top, c.y - ry);
        bottom = std::max(bottom, c.y + ry);
    }
    if (rightmost <= left || bottom <= top) return {};
    // Clips the box to the picture, because its pixels are read later. Left and top are clipped
    // before the sizes are taken from them: a hair from -40 to 300 becomes x 0 and width 300, not
    // 340.
    left = std::max(left, 0.0f);
    top = std::max(top, 0.0f);
    return {left, top, std::min(rightmost, 540.0f) - left, std::min(bottom, 960.0f) - top};
}

// The share of a box's pixels that are the colour, lit or shaded as hair is (every channel the
// colour's times the same light, within a few steps).
double shareNear(const tressel::FramePixels& frame, const tressel::ScreenMapping::Box& box, tressel::Color colour) {
    // Brings the colour from the 0 to 1 range to the 0 to 255 range of the pixels' channels.
    const float want[] = {tressel::clamp01(colour.r) * 255.0f, tressel::clamp01(colour.g) * 255.0f, tressel::clamp01(colour.b) * 255.0f};
    const float wanted = want[0] * want[0] + want[1] * want[1] + want[2] * want[2];
    long near = 0, all = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
            const std::uint32_t p = frame.at(x, y);
            // Red is in the top byte of a pixel, then green, then blue; the lowest byte plays no
            // part.
            const float got[] = {static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xff), static_cast<float>((p >> 8) & 0xff)};
            // The brightness at which the colour comes closest to the pixel, by least squares. For
            // a colour of (200, 100, 50) and a pixel of (180, 90, 45) it is 47250 / 52500 = 0.9.
            // Black has no direction to fit, so it takes 1 and avoids dividing by zero.
            const float k = wanted > 0 ? (got[0] * want[0] + got[1] * want[1] + got[2] * want[2]) / wanted : 1.0f;
            bool close = k >= 0.8f && k <= 1.1f;
            // Brightness alone does not tell hues apart, so each channel must also be within 12 of
            // the scaled colour. A grey of 150 fits (200, 100, 50) at brightness 1.0, but its red
            // is 50 off and it is turned down.
            for (int i = 0; i < 3; ++i) close = close && std::abs(got[i] - k * want[i]) <= 12.0f;
            near += close ? 1 : 0;
            ++all;
        }
    // An empty box gives 0, which would satisfy a check for a small share. Callers therefore need
    // to know beforehand that the box has an area.
    return all > 0 ? static_cast<double>(near) / static_cast<double>(all) : 0.0;
}

// The hair of the first customer, on screenshots of the recording as colouring begins and just
// after the painting is done: the picked colour (the report's first pick) shows only after.
TEST_F(Recorded, ScreenshotsHairShowsThePickedColourOnceColouringHasPainted) {
    tressel::FontLibrary fonts;
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    // The report has one JSON object to a line, and the first line is the first customer's visit.
    std::ifstream report(at("report.jsonl"));
    std::string firstVisit;
    ASSERT_TRUE(std::getline(report, firstVisit));
    std::string picked;
    const auto visit = nlohmann::json::parse(firstVisit, nullptr, false);
    for (const auto& phase : visit.value("phases", nlohmann::json::array()))
        if (phase.value("phase", "") == "Coloring" && phase.contains("picks") && !phase["picks"].empty())
            picked = phase["picks"][0].value("colour", "");
    ASSERT_FALSE(picked.empty()) << "the first visit colours: " << firstVisit;
    std::optional<tressel::Color> colour, base;
    // The report gives the colour by name, so the names of all hair colours are searched for it.
    // An unknown name leaves colour unset and stops the test below.
    for (int i = 0; i < tressel::EnumCount<tressel::HairColor>; ++i)
        if (tressel::EnumName(static_cast<tressel::HairColor>(i)) == picked)
            colour = tressel::Progress::GetHairHexColor(static_cast<tressel::HairColor>(i));
    ASSERT_TRUE(colour) << picked;

    // The frames, from the recording played here: the first of the colouring phase, and the one
    // in which the painting was measured as done; the hair's place at each.
    std::string error;
    const auto rec = tressel::InputRecording::load(at("r.jsonl"), error);
    ASSERT_TRUE(rec) << error;
    tressel::InputReplay replay(*rec, std::string());
    ASSERT_TRUE(replay.start());
    bool painted = false;
    // Registered before the first step, so the signal cannot be missed. The listener writes to
    // painted by reference, which is why painted is declared ahead of the connection and outlives
    // it.
    tressel::Connection done = tressel::ColoringStep::colorFinished.add([&painted] { painted = true; });
    long long begins = -1, after = -1;
    tressel::ScreenMapping::Box beforeBox, afterBox;
    // Ends as soon as the painted frame is found or the recording runs out. In the second case the
    // frame numbers keep their -1 and the assertions after the loop fail.
    while (after < 0 && replay.step()) {
        tressel::Engine& engine = replay.runner().engine();
        auto* phases = engine.findObjectOfType<tressel::PlayPhasesControl>(true);
        const auto phase = phases ? phases->CurrentPhase() : std::nullopt;
        if (begins < 0 && phase == tressel::PlayPhase::Coloring) {
            begins = replay.framesPlayed();
            beforeBox = hairOnScreen(engine);
        }
        // The signal fires within a step, so the flag is looked at right after it. Frame number
        // and hair box are taken together, as both must describe the same moment as the later
        // screenshot.
        if (painted) {
            after = replay.framesPlayed();
            afterBox = hairOnScreen(engine);
            // The step keeps the hair's base colour ahead of the picks.
            auto* step = engine.findObjectOfType<tressel::ColoringStep>(true);
            if (step && !step->list_selectedColors.empty()) base = step->list_selectedColors.front();
        }
    }
    ASSERT_GT(begins, 0);
    ASSERT_GT(after, begins) << "the colouring of the first customer is measured as painted";
    // These areas guard the share checks below, where an empty box would count as showing none of
    // the colour.
    ASSERT_GT(beforeBox.w * beforeBox.h, 1000.0f) << "the hair is on screen as colouring begins";
    ASSERT_GT(afterBox.w * afterBox.h, 1000.0f) << "the hair is on screen once painted";

    // Has the program draw the given frame and reads the picture back. The boxes were worked out
    // for 540 by 960 pixels, so they fit only a screenshot of that size.
    auto shot = [&](long long frame, const char* name) {
        tressel::FramePixels px;
        const Played r = runProgram("screenshot --frame " + std::to_string(frame) + " --replay " + at("r.jsonl") + " " + at(name));
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_TRUE(tressel::PngFile::read(at(name), px)) << name;
        return px;
    };
    const tressel::FramePixels coloured = shot(after, "coloured.png");
    EXPECT_LT(shareNear(shot(begins, "colouring.png"), beforeBox, *colour), 0.05) << picked << " before the brush touched the hair";
    // The locks leave the backdrop between their tips and carry their light and shade stripes:
    // well over a third of the hair's box is the colour once painted, none of it before.
    EXPECT_GT(shareNear(coloured, afterBox, *colour), 0.35) << picked << " once the colouring is done";
    ASSERT_TRUE(base);
    // Finding the picked colour is not enough if much of the hair kept its old one, so the same
    // box is measured once more against the base colour.
    EXPECT_LT(shareNear(coloured, afterBox, *base), 0.2) << "not the base colour any more";
}

// Whether a drawn pixel is the colour, lit anywhere from the shapes' shadow to their highlight.
bool shadeOf(std::uint32_t pixel, tressel::Color colour) {
    // Uses the same fit as shareNear with wider limits: brightness from 0.5 to 1.3 and 14 steps to
    // a channel. For the brush's (0.55, 0.38, 0.22), about (140, 97, 56), a shaded pixel of (84,
    // 58, 34) fits at about 0.6. The colour must not be black, since its squared length is the
    // divisor.
    const float got[] = {static_cast<float>(pixel >> 24), static_cast<float>((pixel >> 16) & 0xff),
                         static_cast<float>((pixel >> 8) & 0xff)};
    const float want[] = {colour.r * 255.0f, colour.g * 255.0f, colour.b * 255.0f};
    const float k = (got[0] * want[0] + got[1] * want[1] + got[2] * want[2]) /
                    (want[0] * want[0] + want[1] * want[1] + want[2] * want[2]);
    if (k < 0.5f || k > 1.3f) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs(got[i] - k * want[i]) > 14.0f) return false;
    return true;
}

// Searches depth first, the object itself before its children, and returns the first match or
// null. Hidden objects are found too, so the caller has to check that the match is active.
const tressel::GameObject* named(const tressel::GameObject* o, const std::string& name) {
    if (o->name() == name) return o;
    for (const tressel::GameObject* c : o->children())
        if (const auto* found = named(c, name)) return found;
    return nullptr;
}

// Whether a shown widget covers a point of the game's screen.
bool underWidget(const tressel::GameObject* o, tressel::Vec2 at) {
    // An inactive object ends the search of its whole branch, as nothing below it is shown either.
    if (o->destroyed() || !o->activeInHierarchy()) return false;
    // A widget counts when it is enabled, has a width and contains the point; what it draws there
    // is not considered. The point is in game screen units, not output pixels.
    for (const auto& c : o->components())
        if (auto* e = dynamic_cast<const tressel::UiElement*>(c.get()); e && e->enabled() && e->rect.width > 0 &&
                                                                          e->rect.contains(at))
            return true;
    for (const tressel::GameObject* c : o->children())
        if (underWidget(c, at)) return true;
    return false;
}

// The tools the mini-games are played with, drawn in their colours where the camera shows them:
// for each, the first frame of the recording in which it is shown clear of the widgets.
TEST_F(Recorded, ToolsAndHandsAreDrawnWhereTheCameraShowsThem) {
    tressel::FontLibrary fonts;
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    struct Tool {
        const char* name;
        std::vector<std::string> objects; // any of them
        tressel::Color colour;
    };
    // The names and colours have to match the objects the game builds. Where several names are
    // listed, finding any one of them on screen is enough.
    const Tool tools[] = {
        {"scissors", {"Scissors"}, {0.62f, 0.66f, 0.72f, 1}},
        {"brush", {"BrushHandle"}, {0.55f, 0.38f, 0.22f, 1}},
        {"glove lifting strands to colour", {"Hand0", "Hand1", "Hand2", "Hand3", "Hand4", "Hand5"}, {0.30f, 0.75f, 0.85f, 1}},
        {"hands rubbing in the shampoo", {"Finger1", "Finger2"}, {0.96f, 0.78f, 0.66f, 1}},
        {"shower's grip", {"Grip"}, {0.35f, 0.55f, 0.80f, 1}},
        {"hair iron", {"Iron"}, {0.45f, 0.30f, 0.55f, 1}},
    };
    std::string error;
    const auto rec = tressel::InputRecording::load(at("r.jsonl"), error);
    ASSERT_TRUE(rec) << error;
    tressel::InputReplay replay(*rec, std::string());
    ASSERT_TRUE(replay.start());
    std::vector<bool> seen(std::size(tools), false);
    tressel::FramePainter drawer(fonts);
    while (replay.step()) {
        // Looks at every fifth frame to keep the search short; a tool shown only between two such
        // frames would go unnoticed.
        if (replay.framesPlayed() % 5 != 0) continue;
        tressel::Engine& engine = replay.runner().engine();
        const tressel::Camera* camera = tressel::Camera::main(engine);
        if (!camera) continue;
        for (std::size_t i = 0; i < std::size(tools); ++i) {
            // A tool is judged once, and a frame is drawn only when an unseen tool is in clear
            // view, so the costly drawing happens at most once per tool.
            if (seen[i]) continue;
            const tressel::GameObject* tool = nullptr;
            // Names are tried in the listed order and each across all roots; the first active
            // match is kept.
            for (const std::string& name : tools[i].objects)
                for (const tressel::GameObject* root : engine.roots())
                    if (const auto* o = named(root, name); !tool && o && o->activeInHierarchy()) tool = o;
            if (!tool) continue;
            const tressel::Vec3 s = camera->worldToScreenPoint(tool->position());
            const tressel::Vec2 point{s.x, s.y};
            // Skips tools not beyond the near plane or within 20 units of the 1080 by 1920
            // screen's edge, which also leaves room for the sample around the point. Written as a
            // negated comparison, the depth test rejects a depth that is not a number too.
            if (!(s.z > camera->nearClipPlane) || s.x < 20 || s.y < 20 || s.x > 1060 || s.y > 1900) continue;
            bool covered = false;
            // A widget over the point would hide the tool and give the pixel its own colour, so
            // such a frame is passed over and a later one is awaited.
            for (const tressel::GameObject* root : engine.roots()) covered = covered || underWidget(root, point);
            if (covered) continue;
            tressel::FramePixels px;
            ASSERT_TRUE(tressel::drawOffscreen(engine, drawer, 540, 960, px, error)) << error;
            // The picture has half the screen's width and height, so distances on it are halved: a
            // tool 540 units across lies 270 pixels across.
            const auto at = tressel::ScreenMapping::fit(1080, 1920, 540, 960).toOutput({s.x, s.y, 0, 0});
            // Counts the matches among the 3 by 3 pixels around the tool's position. Five of nine
            // are asked for, so an outline or edge crossing the sample does not fail it.
            int near = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near += shadeOf(px.at(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy), tools[i].colour) ? 1 : 0;
            EXPECT_GE(near, 5) << tools[i].name << " at frame " << replay.framesPlayed() << " is drawn in its colour";
            // Set even when the colour check failed, so one wrong tool is reported once and not on
            // each later frame.
            seen[i] = true;
        }
    }
    // A tool that never came into clear view was never checked above, so it has to fail here.
    for (std::size_t i = 0; i < std::size(tools); ++i) EXPECT_TRUE(seen[i]) << tools[i].name << " is shown on screen";
}

} // namespace

namespace {

// Damaged recordings, as each command that plays one meets them: the recording is refused with
// one line naming what is wrong (and where), exit status 1, before any save is touched or any
// window opened; so no display is needed, and none is offered.
TEST(DamagedRecording, IsRefusedInOneLineByEveryCommandThatPlaysOne) {
    const fs::path dir = fs::temp_directory_path() / ("tressel-damaged-" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The commands run with XDG_DATA_HOME set to the data folder, so the save.db written here
    // takes the place of the player's own and shows whether a refused recording touches it.
    fs::create_directories(dir / "data" / "tressel");
    const fs::path playerSave = dir / "data" / "tressel" / "save.db";
    std::ofstream(playerSave) << "the player's progress";
    const std::string header =
        R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"ready","screen":[1080,1920],"save":[]})";
    auto withSave = [](const std::string& entry) {
        return R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"ready","screen":[1080,1920],"save":[)" +
               entry + "]}\n{\"end\":9}\n";
    };
    auto repeated = [](const std::string& line, int times) {
        std::string s;
        for (int i = 0; i < times; ++i) s += line + "\n";
        return s;
    };
    struct Case {
        const char* what;
        std::string text; // empty: a folder
        const char* says;
    };
    const Case cases[] = {
        {"record of another type", "{\"record\":5}\n", "line 1: not a recorded game"},
        {"version of another type", R"({"record":"tressel input","version":"1"})" "\n", "line 1: the version is not a whole number"},
        {"restart of another type", header + "\n{\"after\":0,\"restart\":\"yes\"}\n{\"end\":9}\n", "line 2: an unknown event"},
        {"end of another type", header + "\n{\"end\":\"9\"}\n", "line 2: the end is not a frame number"},
        {"an end that never comes", header + "\n{\"end\":1000000000000000000}\n", "line 2: the end 1000000000000000000 is more than"},
        {"input at the last frame there is",
         header + "\n" + R"({"frame":9223372036854775807,"held":false,"x":1,"y":2,"keys":[]})" "\n{\"end\":9223372036854775807}\n",
         "line 2: the input's frame 9223372036854775807 is more than"},
        {"restarts without end in one frame", header + "\n" + repeated(R"({"after":0,"restart":true})", 1000) + "{\"end\":9}\n",
         "line 18: more than 16 events after frame 0"},
        {"time away without end", header + "\n" + repeated(R"({"after":0,"background":1e10})", 923) + "{\"end\":9}\n",
         "line 18: more than 16 events after frame 0"},
        {"a save int beyond 32 bits", withSave(R"(["STE_count","int",1099511627783])"), "line 1: the save's int 'STE_count' is beyond 32 bits"},
        {"a save float beyond a float", withSave(R"(["STE_ratio","float",1e300])"), "line 1: the save's float 'STE_ratio' is beyond"},
        {"a pointer beyond a float", header + "\n" + R"({"frame":1,"held":true,"x":1e300,"y":2,"keys":[]})" "\n{\"end\":9}\n",
         "line 2: a pointer position beyond a float's range"},
        {"no advertising named", R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"","screen":[1080,1920],"save":[]})" "\n{\"end\":9}\n",
         "the header's advertising '' is not ready, none or flaky"},
        {"a folder", "", "a folder, not a recording"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path path = dir / ("r" + std::to_string(++n) + ".jsonl");
        // The case without text makes a folder under the recording's name, since opening a folder
        // can fail differently from opening a damaged file.
        if (c.text.empty())
            fs::create_directories(path);
        else
            std::ofstream(path, std::ios::binary) << c.text;
        const std::string rec = path.string();
        const std::string fresh = (dir / "fresh.db").string();
        const std::string env = "env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=" + (dir / "data").string() + " ";
        // The same file goes through each way of playing a recording, with and without a named
        // save, so no command can skip the checks the others make.
        for (const std::string& command : {"replay " + rec, "replay " + rec + " --save " + fresh,
                                           "screenshot --frame 5 --replay " + rec + " " + (dir / "x.png").string(),
                                           "play --replay " + rec}) {
            Played r;
            {
                // The environment settings have to stand before the program's name, which
                // runProgram leaves no room for, so the pipe is opened here in the same way.
                const std::string cmd = env + TRESSEL_BINARY + " " + command + " 2>&1";
                FILE* p = popen(cmd.c_str(), "r");
                ASSERT_TRUE(p);
                char buf[4096];
                std::size_t got;
                while ((got = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, got);
                const int status = pclose(p);
                r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            EXPECT_EQ(r.status, 1) << c.what << ": " << command << "\n" << r.out;
            // Exactly one line break in the joint output of stdout and stderr: neither a second
            // message nor a silent exit passes.
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.what << ": " << command << "\n" << r.out;
            EXPECT_NE(r.out.find(rec + ": " + c.says), std::string::npos) << c.what << ": " << command << "\n" << r.out;
            // Looked at after every command, so a file made by mistake is blamed on the command
            // that made it.
            EXPECT_FALSE(fs::exists(fresh)) << c.what << ": " << command;
            EXPECT_FALSE(fs::exists(dir / "x.png")) << c.what << ": " << command;
        }
    }
    EXPECT_EQ(slurp(playerSave), "the player's progress");
    // Only save.db may be in the folder, so an extra file left beside an unchanged save is noticed
    // as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "data" / "tressel"), fs::directory_iterator()), 1);
    fs::remove_all(dir);
}

} // namespace

namespace {

// A picture of a player's game is drawn from a copy of the save: the file, its folder and what
// it holds stay as they were, and a save that is not there is not made.
TEST(ScreenshotOfASave, LeavesTheSaveAsItWas) {
    tressel::FontLibrary fonts;
    if (!fonts.load()) GTEST_SKIP() << fonts.error();
    const fs::path dir = fs::temp_directory_path() / ("tressel-shot-save-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "saves");
    const std::string save = (dir / "saves" / "player.db").string();
    ASSERT_EQ(runProgram("autoplay --levels 1 --seed 2 --save " + save).status, 0);
    // Maps each file name in the save's folder to its full content. Comparing two such maps shows
    // changed bytes as well as files that were added or removed.
    auto files = [&] {
        std::map<std::string, std::string> all;
        for (const auto& e : fs::directory_iterator(dir / "saves")) all[e.path().filename().string()] = slurp(e.path());
        return all;
    };
    // Taken before the first dump, so the later comparison covers the dump command as well as the
    // screenshot.
    const auto before = files();
    const std::string dump = runProgram("save dump --save " + save).out;
    // Makes sure the dump holds real progress; two dumps that both failed in the same way would
    // otherwise compare equal.
    ASSERT_NE(dump.find("last_levelof_character_spawn"), std::string::npos) << dump;

    // Such a late frame makes the game run for a long time first, giving any write that reaches
    // the player's file the chance to happen.
    const Played shot = runProgram("screenshot --frame 20000 --save " + save + " " + (dir / "p.png").string());
    ASSERT_EQ(shot.status, 0) << shot.out;
    EXPECT_TRUE(fs::exists(dir / "p.png"));
    EXPECT_EQ(files(), before);
    EXPECT_EQ(runProgram("save dump --save " + save).out, dump);

    const std::string none = (dir / "saves" / "none.db").string();
    // A save that does not exist is no error for a screenshot: the command has to succeed and
    // still leave no file at that path.
    EXPECT_EQ(runProgram("screenshot --frame 5 --save " + none + " " + (dir / "q.png").string()).status, 0);
    EXPECT_FALSE(fs::exists(none));
    fs::remove_all(dir);
}

} // namespace
