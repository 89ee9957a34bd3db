// The commands that need a window, fonts or pixels: tressel-window's.
#include "PlayCommands.h"

#include "frontend/FontLibrary.h"
#include "frontend/FramePainter.h"
#include "frontend/GameWindow.h"
#include "frontend/LayoutCheck.h"
#include "frontend/PngFile.h"
#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "platform/KeyValueStore.h"
#include "rewards/RewardPhasesControl.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "play/InputRecording.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

namespace tressel {

namespace {

// The screenshot and check-frames commands share this size, so a problem found by the layout check
// can be looked at in a picture laid out for the same 540 by 960 pixels.
constexpr int kShotWidth = 540, kShotHeight = 960;
// Every this many frames --capture writes one.
constexpr std::int64_t kCaptureEvery = 10;

// Hands back 1 so that a command can report and leave in one return statement. A game or replay
// that does not start gives 2 instead.
int failed(const std::string& message) {
    std::fprintf(stderr, "tressel: %s\n", message.c_str());
    return 1;
}

// Searches depth first and stops at the first hit. A destroyed or inactive object ends the search
// of its whole branch, so a button below a hidden panel does not count.
bool hasUsableButton(const GameObject* o) {
    if (o->destroyed() || !o->activeInHierarchy()) return false;
    if (const Button* b = o->getComponent<Button>(); b && b->interactable && b->enabled()) return true;
    for (const GameObject* ch : o->children())
        if (hasUsableButton(ch)) return true;
    return false;
}

// Appends matching names parent first. The walk goes on below a match, so a ShopScreen holding a
// BuyPopup with a usable button gives "ShopScreen,BuyPopup".
void shownScreens(const GameObject* o, std::string& out) {
    if (o->destroyed() || !o->activeInHierarchy()) return;
    const std::string& n = o->name();
    auto endsWith = [&n](const char* s) { return n.size() >= std::strlen(s) && n.compare(n.size() - std::strlen(s), std::string::npos, s) == 0; };
    // Screens are known by how their object's name ends, so renaming an object can drop it from
    // the list. The name is tested first because the button search walks the whole branch.
    if ((endsWith("Screen") || endsWith("Ui") || n == "Popup" || endsWith("Popup")) && hasUsableButton(o))
        out += (out.empty() ? "" : ",") + n;
    for (const GameObject* ch : o->children()) shownScreens(ch, out);
}

// The screens and panels shown with something to press on them.
std::string shownScreens(Engine& engine) {
    std::string out;
    for (const GameObject* root : engine.roots()) shownScreens(root, out);
    return out.empty() ? "none" : out;
}

// One line about a captured frame: where the game is and what can be pressed.
std::string captureLine(Engine& engine, std::int64_t frame, const std::string& file) {
    // checkFramesCommand cuts this line at " state=" and " buttons=", so both labels must stay,
    // with the buttons last and whatever counts as a change of place between them.
    std::string line = std::to_string(frame) + " " + file;
    auto* flow = engine.findObjectOfType<GameFlow>();
    const std::optional<GameState> state = flow ? flow->CurrentStateId() : std::optional<GameState>();
    // Phase and reward are written during Play only; in other states the control objects may be
    // found, but their phases are left out.
    const bool playing = state.has_value() && *state == GameState::Play;
    line += " state=" + (state ? std::string(EnumName(*state)) : std::string("none"));
    if (auto* phases = engine.findObjectOfType<PlayPhasesControl>(true); phases && playing)
        if (auto ph = phases->CurrentPhase()) line += " phase=" + std::string(EnumName(*ph));
    if (auto* rewards = engine.findObjectOfType<RewardPhasesControl>(true); rewards && playing)
        if (auto ph = rewards->CurrentPhase()) line += " reward=" + std::string(EnumName(*ph));
    line += " screens=" + shownScreens(engine);
    line += " buttons=";
    bool first = true;
    for (Button* b : engine.findObjectsOfType<Button>()) {
        if (!b->interactable) continue;
        line += (first ? "" : ",") + b->gameObject()->name();
        first = false;
    }
    return line;
}

} // namespace

// Reaches the asked frame either by replaying a recording or by running a new game without input,
// then draws that one frame offscreen. Exactly one of own and replay is set by the time the
// drawing starts.
int screenshotCommand(const ScreenshotArgs& a) {
    std::optional<InputRecording> rec;
    if (!a.recording.empty()) {
        rec = loadRecording(a.recording);
        if (!rec) return 1;
        // The last frame itself is allowed: with an end at 600, frame 600 is drawn and 601 is
        // refused. Checking here avoids loading fonts and replaying for nothing.
        if (a.frame > rec->endFrame)
            return failed("the recording ends at frame " + std::to_string(rec->endFrame) + ", before frame " +
                          std::to_string(a.frame));
    }
    FontLibrary fonts;
    if (!fonts.load()) return failed(fonts.error());
    Services::transcript().setKeepLines(false);
    std::unique_ptr<GameRunner> own;
    std::optional<InputReplay> replay;
    if (rec) {
        replay.emplace(*rec, std::string());
        if (!replay->start()) return 2;
        // The count is tested before stepping, so frame 0 is drawn without any step. The loop also
        // ends if the replay has no more steps.
        while (replay->framesPlayed() < a.frame && replay->step()) {
        }
    } else {
        // Drawing a picture never changes a save: the game plays on a copy of it in memory.
        std::map<std::string, KeyValueStore::Value> save;
        if (!a.options.savePath.empty()) {
            // Three outcomes: a readable save is copied, a file that exists but cannot be read is
            // an error, and a missing file leaves the map empty, which gives a fresh game.
            SqliteKeyValueStore player(a.options.savePath, SqliteKeyValueStore::Access::ReadOnly);
            std::error_code ec;
            if (player.readable())
                save = player.all();
            else if (std::filesystem::exists(a.options.savePath, ec))
                return failed("cannot read the save file " + a.options.savePath + ": " + player.problem());
        }
        GameRunner::Options options = a.options;
        // The runner must not get the player's path, or it would work on the real file. Its store
        // is filled from the copy instead, before boot, so the game starts with those values in
        // place.
        options.savePath.clear();
        own = std::make_unique<GameRunner>(options);
        if (!own->ok()) return 2;
        for (const auto& [key, value] : save) own->store().set(key, value);
        own->boot();
        own->run(a.frame);
    }
    GameRunner& runner = replay ? replay->runner() : *own;
    FramePainter drawer(fonts);
    FramePixels pixels;
    std::string error;
    if (!drawOffscreen(runner.engine(), drawer, kShotWidth, kShotHeight, pixels, error)) return failed(error);
    if (!PngFile::write(a.out, pixels)) return failed("cannot write " + a.out);
    std::printf("%s: frame %lld; %s\n", a.out.c_str(), static_cast<long long>(replay ? replay->framesPlayed() : a.frame),
                runner.describe().c_str());
    return 0;
}

// Replays the recording without a window, checking the draw list of each frame instead of its
// pixels. Exit code 1 stands both for problems found and for a file or font that failed; 2 means
// the replay did not start.
int checkFramesCommand(const std::string& recording, const std::string& wherePath) {
    const auto rec = loadRecording(recording);
    if (!rec) return 1;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> where(nullptr, std::fclose);
    if (!wherePath.empty()) {
        where.reset(std::fopen(wherePath.c_str(), "w"));
        if (!where) return failed("cannot write " + wherePath);
    }
    std::string lastWhere;
    FontLibrary fonts;
    if (!fonts.load()) return failed(fonts.error());
    Services::transcript().setKeepLines(false);
    InputReplay replay(*rec, std::string());
    if (!replay.start()) return 2;
    FramePainter drawer(fonts);
    DrawList list, before;
    bool first = true;
    // Each problem once, at the first frame it shows in, with how many frames show it.
    struct Seen {
        std::int64_t first = 0;
        std::int64_t frames = 0;
        std::string line;
    };
    std::map<std::string, Seen> seen;
    // The map sorts by key; this list keeps the order in which problems first appeared, for the
    // report.
    std::vector<std::string> order;
    std::int64_t checked = 0;
    for (;;) {
        // Building comes before stepping, so the starting frame is checked too: a replay with 100
        // successful steps gives 101 checked frames.
        drawer.build(replay.runner().engine(), kShotWidth, kShotHeight, list);
        ++checked;
        if (where) {
            // A line each time where the game is changes: the gallery picks its frames from these.
            std::string now = captureLine(replay.runner().engine(), replay.framesPlayed(), "-");
            // For "42 - state=Play screens=none buttons=Ok" the compared part is " state=Play
            // screens=none". The frame number is cut off because it would make every line differ,
            // and a change of buttons alone writes nothing.
            const std::string place = now.substr(now.find(" state="));
            const std::string placeOnly = place.substr(0, place.find(" buttons="));
            if (placeOnly != lastWhere) {
                std::fprintf(where.get(), "%s\n", now.c_str());
                lastWhere = placeOnly;
            }
        }
        for (const LayoutProblem& p : checkLayout(list, first ? nullptr : &before)) {
            // A new entry starts at zero frames and is raised to 1 just below, so first and later
            // sightings share the same increment.
            auto [it, fresh] = seen.try_emplace(p.key());
            if (fresh) {
                it->second = {replay.framesPlayed(), 0, p.describe()};
                order.push_back(p.key());
            }
            ++it->second.frames;
        }
        // The list just checked becomes the previous frame for the next check, without copying;
        // the next build writes into the older one.
        std::swap(list, before);
        first = false;
        if (!replay.step()) break;
    }
    for (const std::string& key : order) {
        const Seen& s = seen[key];
        std::printf("frame %lld: %s; in %lld frames\n", static_cast<long long>(s.first), s.line.c_str(),
                    static_cast<long long>(s.frames));
    }
    std::printf("checked %lld frames: %zu problems\n", static_cast<long long>(checked), order.size());
    // Writes are buffered, so a full disk may show only here; the closing deleter's result is not
    // looked at.
    if (where && std::fflush(where.get()) != 0) return failed("cannot write " + wherePath);
    return order.empty() ? 0 : 1;
}

// Plays live or shows a recording in the window. With a recording, the game options and recordPath
// are not used, and the replay is given no save path.
int playCommand(const PlayArgs& a) {
    std::optional<InputRecording> rec;
    if (!a.recording.empty()) {
        rec = loadRecording(a.recording);
        if (!rec) return 1;
    }
    if (!a.captureDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(a.captureDir, ec);
        if (ec) return failed("cannot make " + a.captureDir);
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> captureLog(nullptr, std::fclose);
    if (!a.captureDir.empty()) {
        captureLog.reset(std::fopen((a.captureDir + "/frames.txt").c_str(), "w"));
        if (!captureLog) return failed("cannot write into " + a.captureDir);
    }
    if (!streamEvents(a.eventsPath)) return 1;

    std::unique_ptr<GameRunner> own;
    std::optional<InputReplay> replay;
    WindowInput input;
    InputRecorder recorder;
    if (rec) {
        replay.emplace(*rec, std::string());
    } else {
        own = std::make_unique<GameRunner>(a.options);
        if (!own->ok()) return 2;
    }
    GameWindow window;
    if (!window.open("Tressel", static_cast<float>(a.scale))) return failed(window.error());
    if (replay) {
        if (!replay->start()) return 2;
    } else {
        // Input and recorder are attached before boot, so the recording covers the game from its
        // start.
        own->engine().setInput(&input);
        if (!a.recordPath.empty() && !recorder.attach(*own, a.recordPath, a.options.ads, &input))
            return failed("cannot write the recording to " + a.recordPath);
        own->boot();
    }

    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double step = 1.0 / Clock::kDefaultFramesPerSecond;
    // The time in seconds at which the next frame is due.
    double next = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
    bool replayOver = false;
    double awaySince = 0;
    int rc = 0;
    for (;;) {
        // A replay starts the game again in a new runner where the player did.
        Engine& engine = replay ? replay->runner().engine() : own->engine();
        if (window.closed() || (!replay && engine.quitRequested())) break;
        const auto away = window.pumpEvents(replay ? nullptr : &input);
        // The events just pumped may include the close, so this leaves before another frame is
        // stepped.
        if (window.closed()) break;
        if (!replay && away == GameWindow::Away::Left) {
            // Minimized: the game is paused in the background; real time goes on.
            engine.enterBackground();
            awaySince = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        } else if (!replay && away == GameWindow::Away::Back && engine.inBackground()) {
            const double seconds = static_cast<double>(SDL_GetPerformanceCounter()) / frequency - awaySince;
            engine.passRealTime(seconds);
            engine.returnFromBackground();
            // The recorder gets the same seconds as the engine, so the recording holds the absence
            // as the game saw it.
            if (recorder.recording()) recorder.background(seconds);
            // Pacing starts anew, so the time away is not made up with a burst of frames.
            next = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        }
        if (engine.inBackground()) {
            // Nothing is stepped or drawn in the background; the short sleep keeps the wait for
            // events from using a whole core.
            SDL_Delay(20);
            continue;
        }
        if (replay) {
            // The window stays open after the last step, and the flag keeps the message from being
            // printed on each pass.
            if (!replay->step() && !replayOver) {
                replayOver = true;
                std::printf("the recording is over at frame %lld; close the window to end\n",
                            static_cast<long long>(replay->framesPlayed()));
                std::fflush(stdout);
            }
        } else {
            own->step();
        }
        // Fetched again because the step may have put a new runner in place, which would leave the
        // earlier reference stale.
        Engine& shown = replay ? replay->runner().engine() : own->engine();
        const std::int64_t frame = replay ? replay->framesPlayed() : shown.clock().frame;
        FramePixels shot;
        const bool capture = captureLog && !replayOver && frame % kCaptureEvery == 0;
        window.draw(shown, capture ? &shot : nullptr);
        if (capture) {
            char name[32];
            // Six digits is a minimum, not a limit: frame 120 gives frame-000120.png, and even a
            // 19-digit number fits the 32 bytes.
            std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
            // A line goes into frames.txt only once its picture is written, so the list names no
            // file that failed.
            if (!shot.rgba.empty() && PngFile::write(a.captureDir + "/" + name, shot)) {
                std::fprintf(captureLog.get(), "%s\n", captureLine(shown, frame, name).c_str());
                std::fflush(captureLog.get());
            }
        }
        // The game steps 1/60 s a frame whatever happens; the window only waits for the clock.
        next += step;
        // At 60 frames a second, a frame that took 10 ms sleeps about 6 ms. When up to 0.25 s
        // late, frames run without sleeping until they catch up; beyond that the debt is dropped.
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        if (next > now)
            SDL_Delay(static_cast<Uint32>((next - now) * 1000.0));
        else if (now - next > 0.25)
            next = now;
    }
    // Closing the window ends the game as its own quit does.
    if (window.closed()) (replay ? replay->runner() : *own).engine().quit();
    // The recording and the events are closed after the quit, while the game can still write to
    // them. Failing at either turns the exit code to 1, and the second is closed even if the first
    // failed.
    if (recorder.recording() && !recorder.finish()) rc = failed("the recording " + a.recordPath + " is incomplete");
    if (!closeEvents()) rc = 1;
    return rc;
}

} // namespace tressel
