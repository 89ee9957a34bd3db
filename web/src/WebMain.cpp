// The game in a browser page: the page's frame callback steps the game's fixed 1/60 s as often as
// real time asks, the canvas shows it, pointer events are the finger, and the save lives in the
// browser's storage (page.js keeps /save in IndexedDB).
#include "CanvasPainter.h"

#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "play/GameRunner.h"
#include "play/InputRecording.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

using namespace tressel;

namespace {

using json = nlohmann::json;

constexpr const char* kSavePath = "/save/save.db";
constexpr const char* kReplaySave = "/tmp/replay.db";
constexpr const char* kReplayEvents = "/tmp/replay-events.jsonl";
constexpr double kStep = 1.0 / 60.0;
// After a stall (a breakpoint, a slow device) the game does not race to catch up.
constexpr int kMostStepsPerFrame = 8;
// A replay plays this many frames per page frame, so the page stays responsive.
constexpr int kReplayFramesPerFrame = 2000;

// The page's pointer and keys as the game reads input: one finger, the back key.
class PageInput : public InputSource {
public:
    InputFrame poll(std::int64_t) override {
        InputFrame f;
        f.pointerHeld = held_;
        f.pointerPosition = pointer_;
        if (back_) f.keysHeld.push_back(Key::Escape);
        // A press and release (or a back tap) within one frame still reach the game.
        if (releaseNext_) {
            held_ = false;
            releaseNext_ = false;
        }
        if (backUpNext_) {
            back_ = false;
            backUpNext_ = false;
        }
        return f;
    }
    void pointer(int kind, float x, float y) {
        pointer_ = {x, y};
        if (kind == 0) {
            held_ = true;
            releaseNext_ = false;
        } else if (kind == 2 && held_) {
            releaseNext_ = true;
        }
    }
    void back(bool down) {
        if (down)
            back_ = true, backUpNext_ = false;
        else if (back_)
            backUpNext_ = true;
    }

private:
    bool held_ = false, releaseNext_ = false;
    bool back_ = false, backUpNext_ = false;
    Vec2 pointer_{};
};

struct Page {
    GameRunner::Options options;
    std::unique_ptr<GameRunner> runner;
    PageInput input;
    double last = 0, carry = 0, awaySince = 0;
    // Game time per real time: 1 to play; more for tests, which need not watch at 60 frames a second.
    int speed = 1;
    bool loopStarted = false;
    long long saveStamp = -1;
    std::string problems;
    // A recording played back in the page.
    std::optional<InputRecording> recording;
    std::unique_ptr<InputReplay> replay;
    std::string replayResult;
};

Page& page() {
    static Page p;
    return p;
}

double seconds() { return emscripten_get_now() / 1000.0; }

Engine* engine() {
    Page& p = page();
    if (p.replay) return &p.replay->runner().engine();
    return p.runner ? &p.runner->engine() : nullptr;
}

// The save's files changed since the last look: then the page copies them to its storage.
long long saveStamp() {
    long long stamp = 0;
    for (const std::string& path : {std::string(kSavePath), std::string(kSavePath) + "-wal"}) {
        struct stat st {};
        if (stat(path.c_str(), &st) == 0)
            stamp = stamp * 31 + static_cast<long long>(st.st_mtim.tv_sec) * 1000003 + st.st_mtim.tv_nsec + st.st_size;
    }
    return stamp;
}

void persistIfChanged() {
    Page& p = page();
    const long long now = saveStamp();
    if (now == p.saveStamp) return;
    p.saveStamp = now;
    EM_ASM({ if (Module.tresselPersist) Module.tresselPersist(); });
}

void startGame() {
    Page& p = page();
    p.runner = std::make_unique<GameRunner>(p.options);
    p.runner->engine().setInput(&p.input);
    p.runner->boot();
    p.saveStamp = saveStamp();
}

std::string dumpStore(const std::string& path) {
    SqliteKeyValueStore store(path, SqliteKeyValueStore::Access::ReadOnly);
    if (!store.readable()) return "";
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& entry : store.all()) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void finishReplay() {
    Page& p = page();
    const std::string where = p.replay->runner().describe();
    const long long frames = p.replay->framesPlayed();
    // The last commit happens as the runner goes, as at the end of a native replay.
    p.replay.reset();
    const bool eventsOk = Services::transcript().closeStream();
    json result = {{"frames", frames}, {"where", where}, {"eventsOk", eventsOk}, {"save", dumpStore(kReplaySave)}};
    p.replayResult = result.dump();
}

void frame() {
    Page& p = page();
    const double now = seconds();
    if (p.replay) {
        for (int i = 0; i < kReplayFramesPerFrame; ++i) {
            if (!p.replay->step()) {
                finishReplay();
                break;
            }
        }
        EM_ASM({ if (Module.tresselPaint) Module.tresselPaint(null); });
        return;
    }
    if (!p.runner) return;
    Engine& e = p.runner->engine();
    if (e.inBackground()) {
        p.last = now;
        return;
    }
    if (e.quitRequested()) {
        // The game's own quit: the save is committed as the game goes, and it starts again, as
        // an app does when it is opened after quitting.
        p.runner.reset();
        persistIfChanged();
        startGame();
        p.last = now;
        return;
    }
    p.carry += std::min(now - p.last, kStep * kMostStepsPerFrame) * p.speed;
    p.last = now;
    int steps = 0;
    while (p.carry >= kStep && steps < kMostStepsPerFrame * p.speed && !e.quitRequested()) {
        p.runner->step();
        p.carry -= kStep;
        ++steps;
    }
    persistIfChanged();
    // The list is built for the canvas as it is now, so texts are measured at the sizes painted.
    static CanvasPainter painter;
    const int width = EM_ASM_INT({ return Module.tresselCanvasSize ? Module.tresselCanvasSize(0) : 1080; });
    const int height = EM_ASM_INT({ return Module.tresselCanvasSize ? Module.tresselCanvasSize(1) : 1920; });
    const std::string& list = painter.frame(e, width, height);
    EM_ASM({ Module.tresselPaint(UTF8ToString($0)); }, list.c_str());
}

void startLoop() {
    Page& p = page();
    p.last = seconds();
    if (p.loopStarted) return;
    p.loopStarted = true;
    emscripten_set_main_loop(frame, 0, 0);
}

// Strings handed to the page stay alive until the next call.
const char* handOut(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}

} // namespace

extern "C" {

// Called by the page once the storage has been read into /save: never before, so nothing stale
// is ever written over the stored save.
EMSCRIPTEN_KEEPALIVE void tressel_start(const char* lang, int seed, const char* ads, int speed) {
    Page& p = page();
    p.speed = std::clamp(speed, 1, 16);
    p.options.seed = static_cast<std::uint64_t>(std::max(1, seed));
    p.options.savePath = kSavePath;
    p.options.lang = lang ? lang : "";
    p.options.ads = ads && *ads ? ads : "ready";
    startGame();
    startLoop();
}

// Plays a recording (its JSON lines) back in the page with a save of its own in memory; the
// result (transcript in /tmp, the save as a JSON object) is read with tressel_replay_result().
EMSCRIPTEN_KEEPALIVE int tressel_replay(const char* text) {
    Page& p = page();
    std::string error;
    p.recording = InputRecording::parse(text ? text : "", error);
    if (!p.recording) {
        Log::error("the recording cannot be read: " + error);
        return 0;
    }
    ServiceTranscript& transcript = Services::transcript();
    transcript.setKeepLines(false);
    if (!transcript.streamTo(kReplayEvents)) return 0;
    p.replay = std::make_unique<InputReplay>(*p.recording, kReplaySave);
    if (!p.replay->start()) {
        p.replay.reset();
        return 0;
    }
    startLoop();
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* tressel_replay_result() { return handOut(page().replayResult); }

// kind 0 down, 1 move, 2 up; the point on the game's screen (pixels, y up).
EMSCRIPTEN_KEEPALIVE void tressel_pointer(int kind, float x, float y) { page().input.pointer(kind, x, y); }

EMSCRIPTEN_KEEPALIVE void tressel_back(int down) { page().input.back(down != 0); }

// The page was hidden (another tab, a locked phone: focus lost, pause, committed) or came back.
EMSCRIPTEN_KEEPALIVE void tressel_away(int away) {
    Page& p = page();
    if (!p.runner) return;
    Engine& e = p.runner->engine();
    if (away && !e.inBackground()) {
        e.enterBackground();
        p.awaySince = seconds();
        persistIfChanged();
    } else if (!away && e.inBackground()) {
        e.passRealTime(std::max(0.0, seconds() - p.awaySince));
        e.returnFromBackground();
        p.last = seconds();
        p.carry = 0;
    }
}

EMSCRIPTEN_KEEPALIVE int tressel_screen_width() { return Input::screenWidth(); }
EMSCRIPTEN_KEEPALIVE int tressel_screen_height() { return Input::screenHeight(); }

// Where the game is, for the page's tests only: it reads and never changes anything.
EMSCRIPTEN_KEEPALIVE const char* tressel_test_state() {
    Page& p = page();
    Engine* e = engine();
    json out = json::object();
    out["problems"] = p.problems;
    if (!e) return handOut(out.dump());
    out["frame"] = e->clock().frame;
    out["background"] = e->inBackground();
    std::string state = "none";
    auto* flow = e->findObjectOfType<GameFlow>();
    const auto id = flow ? flow->CurrentStateId() : std::optional<GameState>();
    if (id) state = EnumName(*id);
    out["state"] = state;
    out["phase"] = nullptr;
    if (auto* phases = e->findObjectOfType<PlayPhasesControl>(true); phases && id && *id == GameState::Play)
        if (auto ph = phases->CurrentPhase()) out["phase"] = EnumName(*ph);
    Progress& pr = Progress::Instance();
    out["level"] = ProgressUtils::RunningLevel(pr.CurrentLevel(), pr.LevelMultiplier());
    out["currentLevel"] = pr.CurrentLevel();
    out["coins"] = pr.Currency();
    out["scene"] = e->activeSceneName();
    json controls = json::array();
    auto add = [&](const UiElement* c, bool interactable) {
        if (!interactable || !c->isActiveAndEnabled() || !(c->rect.width > 0 && c->rect.height > 0)) return;
        // Pressable: a tap on its centre reaches it (nothing covers it).
        bool pressable = false;
        UiElement* hit = Ui::hit(*e, c->rect.center());
        for (GameObject* o = hit ? hit->gameObject() : nullptr; o; o = o->parent())
            if (o->getComponent<Button>() || o->getComponent<Toggle>()) {
                pressable = o == c->gameObject();
                break;
            }
        controls.push_back({{"name", c->gameObject()->name()},
                            {"x", c->rect.x},
                            {"y", c->rect.y},
                            {"w", c->rect.width},
                            {"h", c->rect.height},
                            {"pressable", pressable}});
    };
    for (Button* b : e->findObjectsOfType<Button>()) add(b, b->interactable);
    for (Toggle* t : e->findObjectsOfType<Toggle>()) add(t, t->interactable);
    out["controls"] = std::move(controls);
    out["transcriptLines"] = Services::transcript().lines().size();
    return handOut(out.dump(-1, ' ', false, json::error_handler_t::replace));
}

// The services kit's transcript from line `from` on, one JSON object a line.
EMSCRIPTEN_KEEPALIVE const char* tressel_test_transcript(int from) {
    const auto& lines = Services::transcript().lines();
    std::string out;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, from)); i < lines.size(); ++i) out += lines[i] + "\n";
    return handOut(std::move(out));
}

} // extern "C"

int main() {
    // Errors (a damaged save kept aside, a save that cannot be written) are said on the page too.
    Log::setSink([](LogLevel level, std::string_view message) {
        const std::string m(message);
        if (level == LogLevel::Error) {
            Page& p = page();
            p.problems += (p.problems.empty() ? "" : "\n") + m;
            EM_ASM({ if (Module.tresselProblem) Module.tresselProblem(UTF8ToString($0)); }, m.c_str());
        } else if (level == LogLevel::Warning) {
            EM_ASM({ console.warn(UTF8ToString($0)); }, m.c_str());
        }
    });
    return 0;
}
