#include "play/Monkey.h"

#include "play/Controls.h"
#include "play/InputRecording.h"

#include "play/PhasePlayer.h"

#include "colouring/BrushTipView.h"
#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/SimulatedServices.h"
#include "platform/Ui.h"
#include "progression/Config.h"
#include "progression/Progress.h"
#include "rewards/RewardPhasesControl.h"
#include "services/InputManager.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <span>
#include <vector>

namespace tressel {

namespace {

constexpr double kStuckSeconds = 60.0;
// How often the not-stuck check looks for a usable control: often enough to see any screen that
// lasts a second, rarely enough to cost nothing.
constexpr std::int64_t kControlCheckFrames = 30;

using playing::usable;
bool usable(const Toggle* t) { return t && t->interactable && t->isActiveAndEnabled(); }

// A control a tap on its centre would press: shown, usable, on the screen and not covered.
bool pressable(Engine& engine, const UiElement* control) {
    const Vec2 c = control->rect.center();
    if (c.x < 0 || c.y < 0 || c.x >= static_cast<float>(Input::screenWidth()) || c.y >= static_cast<float>(Input::screenHeight()))
        return false;
    // The press goes to the nearest control at or above what the pointer meets.
    UiElement* e = Ui::hit(engine, c);
    for (GameObject* o = e ? e->gameObject() : nullptr; o; o = o->parent())
        if (o->getComponent<Button>() || o->getComponent<Toggle>()) return o == control->gameObject();
    return false;
}

} // namespace

// Outside the anonymous namespace because the monkey's state holds one.
// Reads "progress" from the save file through a connection of its own, as the next start would.
class MonkeySaveReader {
public:
    explicit MonkeySaveReader(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) close();
    }
    ~MonkeySaveReader() { close(); }
    MonkeySaveReader(const MonkeySaveReader&) = delete;
    MonkeySaveReader& operator=(const MonkeySaveReader&) = delete;
    bool open() const { return db_ != nullptr; }

    // None when the key is missing or not a text.
    std::optional<std::string> read(const std::string& key, std::string& error) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK) {
            error = sqlite3_errmsg(db_);
            return std::nullopt;
        }
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        std::optional<std::string> out;
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* kind = sqlite3_column_text(st, 0);
            const unsigned char* v = sqlite3_column_text(st, 1);
            if (kind && std::string(reinterpret_cast<const char*>(kind)) == "string" && v)
                out = std::string(reinterpret_cast<const char*>(v), static_cast<std::size_t>(sqlite3_column_bytes(st, 1)));
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    void close() {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }
    sqlite3* db_ = nullptr;
};

namespace {

// What raising a salon track from one level to another costs in coins at most (the price of a
// level, the last one past the end of the table).
int priceOfSteps(int from, int to, std::span<const int> prices) {
    int sum = 0;
    for (int level = from; level < to; ++level)
        sum += prices[static_cast<std::size_t>(std::clamp(level - 1, 0, static_cast<int>(prices.size()) - 1))];
    return sum;
}

} // namespace

struct Monkey::Impl {
    ChoiceSource choices;
    // The input as a recorded game, so a run that broke something can be replayed.
    InputRecorder recorder;
    bool logFailed = false;

    // The input to come, one frame each; refilled with a new action when it runs dry.
    std::deque<InputFrame> plan;
    Vec2 pointer{540, 960};

    Ref<GameFlow> flow;
    Ref<PlayPhasesControl> phases;
    Ref<RewardPhasesControl> rewards;
    bool flowChecked = false;
    Subscriptions subs;
    bool rewardsCompleted = false;

    // The shown controls, looked up again only when the scene changed shape.
    std::uint64_t controlsVersion = 0;
    std::vector<Button*> buttons;
    std::vector<Toggle*> toggles;

    std::optional<ProgressData> previous;
    std::string lastStored;
    bool haveStored = false;
    std::unique_ptr<MonkeySaveReader> file;

    std::int64_t lastUsableTicks = 0;
    bool nothingUsable = false;
    bool started = false;
    const ProgressData defaults = ProgressData::FromJson("{}").data;

    explicit Impl(std::uint64_t seed) : choices(seed) {}

    void refreshControls(Engine& engine) {
        if (controlsVersion == Engine::structureVersion()) return;
        controlsVersion = Engine::structureVersion();
        buttons = engine.findObjectsOfType<Button>();
        toggles = engine.findObjectsOfType<Toggle>();
    }
};

Monkey::Monkey(GameRunner::Options game, Options options)
    : impl_(std::make_unique<Impl>(options.seed)), game_(std::move(game)), options_(std::move(options)) {
    start(nullptr);
}

Monkey::~Monkey() {
    impl_->subs.clear();
    runner_.reset();
    finishInputLog();
}

void Monkey::start(const std::map<std::string, KeyValueStore::Value>* carried) {
    Impl& s = *impl_;
    s.subs.clear();
    s.flow.reset();
    s.phases.reset();
    s.rewards.reset();
    s.plan.clear();
    s.controlsVersion = 0;
    s.buttons.clear();
    s.toggles.clear();
    s.file.reset();
    s.haveStored = false;
    runner_.reset();
    GameRunner::Options o = game_;
    // Each start of the game rolls its own numbers, as a device would.
    o.seed = game_.seed + static_cast<std::uint64_t>(restarts_);
    runner_ = std::make_unique<GameRunner>(o);
    // A store in memory is the device's storage: it outlives the process.
    if (carried && game_.savePath.empty())
        for (const auto& [key, value] : *carried) runner_->store().set(key, value);
    if (!options_.inputLogPath.empty() && !s.logFailed) {
        if (!carried) {
            if (!s.recorder.attach(*runner_, options_.inputLogPath, game_.ads)) s.logFailed = true;
        } else if (s.recorder.recording()) {
            s.recorder.restart(*runner_);
        }
    }
    runner_->boot();
}

bool Monkey::finishInputLog() {
    if (impl_->recorder.recording() && !impl_->recorder.finish()) impl_->logFailed = true;
    return inputLogOk();
}

bool Monkey::inputLogOk() const {
    return !impl_->logFailed && impl_->recorder.ok();
}

namespace {

// The customer's cut is set without saving and reaches the store with the next save of any
// other field, so the two may differ in that one field between a cut and the next save.
bool sameBesidesUnsavedCut(const std::string& stored, const std::string& memory) {
    auto a = nlohmann::json::parse(stored, nullptr, false);
    auto b = nlohmann::json::parse(memory, nullptr, false);
    if (!a.is_object() || !b.is_object()) return false;
    a.erase("vip_hairCut");
    b.erase("vip_hairCut");
    return a == b;
}

InputFrame at(Vec2 p, bool held) {
    InputFrame f;
    f.pointerHeld = held;
    f.pointerPosition = p;
    return f;
}

} // namespace

std::optional<Monkey::Violation> Monkey::run(std::int64_t frames) {
    Impl& s = *impl_;
    Engine* engine = &runner_->engine();
    const float width = static_cast<float>(Input::screenWidth());
    const float height = static_cast<float>(Input::screenHeight());

    if (!s.started) {
        s.started = true;
        s.lastUsableTicks = engine->clock().gameTicks;
    }
    const std::int64_t end = framesRun_ + std::max<std::int64_t>(0, frames);

    auto randomPoint = [&] {
        return Vec2{static_cast<float>(s.choices.rangeInclusive(0, static_cast<int>(width) - 1)),
                    static_cast<float>(s.choices.rangeInclusive(0, static_cast<int>(height) - 1))};
    };
    auto pointIn = [&](const Rect& r) {
        const float fx = static_cast<float>(s.choices.rangeInclusive(10, 90)) / 100.0f;
        const float fy = static_cast<float>(s.choices.rangeInclusive(10, 90)) / 100.0f;
        return Vec2{r.x + r.width * fx, r.y + r.height * fy};
    };
    auto tapAt = [&](Vec2 p) {
        const int held = s.choices.rangeInclusive(1, 4);
        for (int i = 0; i < held; ++i) s.plan.push_back(at(p, true));
        s.plan.push_back(at(p, false));
        s.pointer = p;
        ++taps_;
    };

    // A new action once the last one has been given.
    auto plan = [&] {
        // Nothing to tap on the screen: a player tries the back key sooner or later.
        const int roll = s.nothingUsable && s.choices.chance(0.3) ? 90 : s.choices.rangeInclusive(0, 99);
        if (roll < 40) {
            // A shown button (or toggle), somewhere inside it.
            s.refreshControls(*engine);
            std::vector<UiElement*> shown;
            for (Button* b : s.buttons)
                if (usable(b)) shown.push_back(b);
            for (Toggle* t : s.toggles)
                if (usable(t)) shown.push_back(t);
            if (!shown.empty()) {
                UiElement* e = shown[static_cast<std::size_t>(s.choices.rangeInclusive(0, static_cast<int>(shown.size()) - 1))];
                tapAt(pointIn(e->rect));
                return;
            }
            tapAt(randomPoint());
        } else if (roll < 55) {
            tapAt(randomPoint());
        } else if (roll < 62) {
            // A quick double tap on one spot.
            const Vec2 p = s.choices.chance(0.5) ? s.pointer : randomPoint();
            tapAt(p);
            if (s.choices.chance(0.5)) s.plan.push_back(at(p, false));
            tapAt(p);
        } else if (roll < 82) {
            // A drag of any length: from a few pixels to across the screen, quick or slow.
            const Vec2 from = randomPoint();
            const float reach = s.choices.chance(0.3) ? 20.0f : width * 1.5f;
            Vec2 to{from.x + static_cast<float>(s.choices.rangeInclusive(-100, 100)) / 100.0f * reach,
                    from.y + static_cast<float>(s.choices.rangeInclusive(-100, 100)) / 100.0f * reach};
            // Off the edge of the screen too: a finger slides past it.
            to.x = std::clamp(to.x, -50.0f, width + 50.0f);
            to.y = std::clamp(to.y, -50.0f, height + 50.0f);
            const int frames = s.choices.rangeInclusive(1, 180);
            for (int i = 0; i <= frames; ++i) {
                const float t = static_cast<float>(i) / static_cast<float>(frames);
                s.plan.push_back(at(from + (to - from) * t, true));
            }
            s.plan.push_back(at(to, false));
            s.pointer = to;
        } else if (roll < 87) {
            // Held still for a while.
            const Vec2 p = randomPoint();
            const int frames = s.choices.rangeInclusive(10, 240);
            for (int i = 0; i < frames; ++i) s.plan.push_back(at(p, true));
            s.plan.push_back(at(p, false));
            s.pointer = p;
        } else if (roll < 92) {
            // The back key: held a frame or a few, then let go.
            InputFrame f = at(s.pointer, false);
            f.keysHeld.push_back(Key::Escape);
            const int held = s.choices.rangeInclusive(1, 3);
            for (int i = 0; i < held; ++i) s.plan.push_back(f);
            s.plan.push_back(at(s.pointer, false));
            ++backKeys_;
        } else if (roll < 94) {
            // Away from the game: focus lost, paused, back after seconds, minutes or a day.
            const int kind = s.choices.rangeInclusive(0, 19);
            const double seconds = kind < 14   ? s.choices.rangeInclusive(1, 30)
                                   : kind < 19 ? s.choices.rangeInclusive(60, 600)
                                               : s.choices.rangeInclusive(3600, 86400);
            runner_->background(seconds);
            ++backgroundTrips_;
            s.plan.push_back(at(s.pointer, false));
        } else {
            // Doing nothing: reading the screen, or looking away.
            const int frames = s.choices.rangeInclusive(1, s.choices.chance(0.1) ? 1200 : 90);
            for (int i = 0; i < frames; ++i) s.plan.push_back(at(s.pointer, false));
        }
    };

    auto violation = [&](const char* invariant, std::string detail) {
        return Violation{framesRun_, invariant, std::move(detail)};
    };

    auto checkRecord = [&]() -> std::optional<Violation> {
        const Progress& p = Progress::Instance();
        const std::string memory = p.Data().ToJson();
        const auto stored = runner_->store().get(std::string(Progress::kStoreKey));
        if (!stored) {
            // Nothing is written until the first change: memory must still be the defaults.
            if (!(p.Data() == s.defaults))
                return violation("stored-record", "the record changed in memory but nothing is stored");
            return std::nullopt;
        }
        const auto* text = std::get_if<std::string>(&*stored);
        if (!text) return violation("stored-record", "the stored record is not a text");
        if (*text != memory && !sameBesidesUnsavedCut(*text, memory))
            return violation("stored-record", "stored " + *text + " but memory holds " + memory);
        if (s.haveStored && s.lastStored == *text) return std::nullopt;
        s.haveStored = true;
        s.lastStored = *text;
        if (game_.savePath.empty()) return std::nullopt;
        if (!s.file) s.file = std::make_unique<MonkeySaveReader>(game_.savePath);
        if (!s.file->open()) return std::nullopt;
        std::string error;
        const auto inFile = s.file->read(std::string(Progress::kStoreKey), error);
        if (!error.empty()) return violation("stored-record", "the save file cannot be read: " + error);
        if (!inFile || (*inFile != memory && !sameBesidesUnsavedCut(*inFile, memory)))
            return violation("stored-record", "the save file holds " + inFile.value_or("nothing") + " but memory holds " + memory);
        return std::nullopt;
    };

    auto checkCoins = [&]() -> std::optional<Violation> {
        const ProgressData& now = Progress::Instance().Data();
        if (now.currency < 0) return violation("coins", "coins are " + std::to_string(now.currency));
        if (s.previous && now.currency < s.previous->currency) {
            const ProgressData& was = *s.previous;
            // A purchase raises a salon track by a level and costs at most that level's price.
            const int spendable = priceOfSteps(was.interiorLevel, now.interiorLevel, Config::INTERIOR_PRICES) +
                                  priceOfSteps(was.wallLevel, now.wallLevel, Config::WALL_PRICES) +
                                  priceOfSteps(was.floorLevel, now.floorLevel, Config::FLOOR_PRICES);
            const int fall = was.currency - now.currency;
            if (fall > spendable)
                return violation("coins", "coins fell from " + std::to_string(was.currency) + " to " +
                                              std::to_string(now.currency) + " without a purchase of that price");
        }
        s.previous = now;
        return std::nullopt;
    };

    auto somethingToDo = [&] {
        // While a tool listens to the scene a finger there is something to do; a mini-game otherwise
        // waits on its controls, and one that is done and shows its Next button goes on only through
        // that button. The brush's bristles listen for as long as they live, so theirs do not count.
        if (auto* ph = s.phases.get(); ph && ph->CurrentPhase()) {
            const std::size_t bristles = engine->findObjectsOfType<BrushTipView>(true).size();
            if (!awaitsNextButton(*engine, *ph->CurrentPhase()) &&
                (InputManager::MouseDragStarted.handlerCount() > bristles ||
                 InputManager::MouseDragged.handlerCount() > bristles))
                return true;
        }
        if (runner_->kit() && runner_->kit()->adShowing()) return true; // it closes by itself
        s.refreshControls(*engine);
        for (Button* b : s.buttons)
            if (usable(b) && pressable(*engine, b)) return true;
        for (Toggle* t : s.toggles)
            if (usable(t) && pressable(*engine, t)) return true;
        return false;
    };

    while (framesRun_ < end) {
        if (engine->quitRequested()) {
            // The player left the game; they open it again later, on the same save.
            ProgressData before = Progress::Instance().Data();
            const auto storage = runner_->store().all();
            ++restarts_;
            start(&storage);
            engine = &runner_->engine();
            // The customer's cut is never saved on its own: a quit right after a cut loses it.
            before.vip_hairCut = Progress::Instance().Data().vip_hairCut;
            if (!(Progress::Instance().Data() == before))
                return violation("restart", "the game started again with " + Progress::Instance().Data().ToJson() +
                                                " after quitting with " + before.ToJson());
            s.lastUsableTicks = engine->clock().gameTicks;
            continue;
        }
        if (s.plan.empty()) plan();
        InputFrame f = std::move(s.plan.front());
        s.plan.pop_front();
        runner_->input().queue(std::move(f));

        // The scene's controllers, found again when the scene that held them went.
        if (!s.flow) {
            s.flow = engine->findObjectOfType<GameFlow>();
            s.phases = engine->findObjectOfType<PlayPhasesControl>(true);
            s.rewards = engine->findObjectOfType<RewardPhasesControl>(true);
            s.flowChecked = false;
            s.subs.clear();
            if (auto* r = s.rewards.get()) s.subs.add(r->OnRewardsComplete.add([&s] { s.rewardsCompleted = true; }));
        }

        runner_->step();
        ++framesRun_;
        if (s.rewardsCompleted) {
            s.rewardsCompleted = false;
            ++levelsCompleted_;
        }

        if (auto* flow = s.flow.get()) {
            // The flow enters its first state on its first frame.
            if (s.flowChecked && !flow->CurrentStateId()) return violation("one-state", "no top-level state is current");
            s.flowChecked = true;
        }
        const int level = Progress::Instance().CurrentLevel();
        if (level < 1 || level > Config::TOTAL_LEVELS)
            return violation("level-range", "currentLevel is " + std::to_string(level));
        if (auto v = checkCoins()) return v;
        if (auto v = checkRecord()) return v;

        if (engine->clock().frame % kControlCheckFrames == 0) {
            s.nothingUsable = !somethingToDo();
            if (!s.nothingUsable) s.lastUsableTicks = engine->clock().gameTicks;
            else if (Clock::toSeconds(engine->clock().gameTicks - s.lastUsableTicks) > kStuckSeconds)
                return violation("not-stuck", "no usable control and no running mini-game for " +
                                                  std::to_string(static_cast<int>(kStuckSeconds)) + " s: " + runner_->describe());
        }
    }
    return std::nullopt;
}

} // namespace tressel
