// The window as a person uses it: under a virtual X server, a real mouse click on the hub's play
// button, checked in the frames the window drew and in a replay of what was recorded.
#include "frontend/FramePainter.h"
#include "frontend/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tressel::FramePixels;
using tressel::PngFile;
using tressel::Rect;
using tressel::ScreenMapping;

constexpr std::uint32_t kButton = 0xE87394FF;       // a usable button
constexpr std::uint32_t kTrimmingPanel = 0x6B9EDBFF; // the trimming panel's strip
const Rect kPlayButton{0, 0, 1080, 600};

// The drive script: starts the game in a window, clicks the play button once the hub offers it,
// waits for the trimming phase and closes the window as a window manager would.
const char* kDrive = R"(set -u
T="$1"; D="$2"; X="$3"; Y="$4"
echo started > "$D/started"
# The X and desktop-bus libraries the window loads keep some memory to the end on purpose; the
# leak check of a sanitizer build would count it as ours.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" "$T" play --save "$D/s.db" --capture "$D/cap" --record "$D/played.jsonl" --events "$D/played.ev" > "$D/play.out" 2>&1 &
pid=$!
wait_for() {
  i=0
  while [ $i -lt 400 ]; do
    grep -q "$1" "$D/cap/frames.txt" 2>/dev/null && return 0
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.05; i=$((i+1))
  done
  return 1
}
if ! wait_for "state=Hub .*TapToStart"; then kill $pid 2>/dev/null; echo "no hub" >> "$D/play.out"; exit 3; fi
grep "state=Hub .*TapToStart" "$D/cap/frames.txt" | tail -1 > "$D/before"
win=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tressel$' | head -1)
if [ -z "$win" ]; then kill $pid 2>/dev/null; echo "no window" >> "$D/play.out"; exit 5; fi
xdotool mousemove --window "$win" "$X" "$Y" click 1
if ! wait_for "phase=Trimming"; then kill $pid 2>/dev/null; echo "no trimming" >> "$D/play.out"; exit 4; fi
# A few frames into the phase, so its panel has come up.
sleep 0.6
kill -TERM $pid
wait $pid
echo "exit=$?" >> "$D/play.out"
)";

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::uint32_t pixelAt(const FramePixels& px, const Rect& game, float fx, float fy) {
    const auto m = ScreenMapping::fit(1080, 1920, px.width, px.height);
    const auto box = m.toOutput(game);
    return px.at(static_cast<int>(box.x + box.w * fx), static_cast<int>(box.y + box.h * fy));
}

TEST(Window, ClickOnTheHubsPlayButtonOpensTrimming) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run or xdotool is not installed (packages xvfb, xauth, xdotool): the window test is skipped";
    const fs::path dir = fs::temp_directory_path() / ("tressel-window-test-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A save past the first level, so the game opens on the hub.
    ASSERT_EQ(std::system((std::string(TRESSEL_BINARY) + " autoplay --levels 1 --save " + (dir / "s.db").string() +
                           " >/dev/null 2>&1")
                              .c_str()),
              0);
    std::ofstream(dir / "drive.sh") << kDrive;

    // The window opens at 540x960: the click goes to the play button's middle.
    const auto m = ScreenMapping::fit(1080, 1920, 540, 960);
    const auto target = m.toOutput(kPlayButton);
    const std::string cmd = "timeout 120 xvfb-run -a -s '-screen 0 720x1080x24' sh " + (dir / "drive.sh").string() + " " +
                            TRESSEL_BINARY + " " + dir.string() + " " + std::to_string(int(target.x + target.w / 2)) +
                            " " + std::to_string(int(target.y + target.h / 2)) + " >" + (dir / "xvfb.out").string() +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    if (!fs::exists(dir / "started"))
        GTEST_SKIP() << "no X server could start here (xvfb-run: " << slurp(dir / "xvfb.out") << ")";
    ASSERT_EQ(rc, 0) << slurp(dir / "xvfb.out") << slurp(dir / "play.out");
    EXPECT_NE(slurp(dir / "play.out").find("exit=0"), std::string::npos)
        << "closing the window ends the game cleanly:\n" << slurp(dir / "play.out");

    // What was played in the window replays headless to the same transcript.
    ASSERT_EQ(std::system((std::string(TRESSEL_BINARY) + " replay " + (dir / "played.jsonl").string() + " --events " +
                           (dir / "replayed.ev").string() + " >/dev/null 2>&1")
                              .c_str()),
              0);
    EXPECT_NE(slurp(dir / "played.jsonl").find("\"held\":true"), std::string::npos) << "the click is recorded";
    EXPECT_EQ(slurp(dir / "replayed.ev"), slurp(dir / "played.ev"));
    EXPECT_FALSE(slurp(dir / "played.ev").empty());

    // Before: the last hub frame drawn before the click shows the play button where it is.
    std::istringstream before(slurp(dir / "before"));
    std::string frame, file;
    before >> frame >> file;
    FramePixels hub;
    ASSERT_TRUE(PngFile::read((dir / "cap" / file).string(), hub)) << file;
    EXPECT_EQ(hub.width, 540);
    EXPECT_EQ(hub.height, 960);
    EXPECT_EQ(pixelAt(hub, kPlayButton, 0.1f, 0.1f), kButton);
    EXPECT_EQ(pixelAt(hub, kPlayButton, 0.9f, 0.9f), kButton);
    EXPECT_NE(pixelAt(hub, {0, 700, 1080, 200}, 0.5f, 0.5f), kButton) << "nothing of the button above its place";

    // After: the last frame drawn shows the trimming panel.
    std::istringstream lines(slurp(dir / "cap" / "frames.txt"));
    std::string last;
    for (std::string l; std::getline(lines, l);)
        if (l.find("phase=Trimming") != std::string::npos) last = l;
    ASSERT_FALSE(last.empty());
    std::istringstream after(last);
    after >> frame >> file;
    FramePixels trimming;
    ASSERT_TRUE(PngFile::read((dir / "cap" / file).string(), trimming)) << file;
    EXPECT_EQ(pixelAt(trimming, {0, 0, 1080, 360}, 0.1f, 0.5f), kTrimmingPanel) << last;
    EXPECT_NE(pixelAt(trimming, kPlayButton, 0.5f, 0.9f), kButton) << "the hub's play button is gone";
    fs::remove_all(dir);
}

} // namespace
