/*
 * Records a game's input as lines of JSON, checks such text when reading it back, and replays it.
 * The first line holds what the run started from: seed, locale, advertising policy, screen size
 * and save. Input lines follow only where the input changed or the gap grew long, mixed with
 * events that fell between frames, and a closing line gives the last frame. The recorder sits
 * between the engine and the real input source, while the replay is itself the engine's input.
 * Both count frames on their own, straight through restarts, and that shared numbering is what
 * puts input and events back in place.
 */
#include "play/InputRecording.h"

#include "phases/PlayPhasesControl.h"
#include "platform/Locale.h"
#include "platform/SafeJson.h"
#include "play/GameRunner.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace tressel {

namespace {

// Serves both directions of the lookup. The names are written into recordings, so renaming one
// makes existing recordings with that key unreadable.
constexpr std::array<std::pair<Key, const char*>, 7> kKeyNames{{{Key::Escape, "Escape"},
                                                                {Key::Space, "Space"},
                                                                {Key::Return, "Return"},
                                                                {Key::Left, "Left"},
                                                                {Key::Right, "Right"},
                                                                {Key::Up, "Up"},
                                                                {Key::Down, "Down"}}};

// Recordings are made by the program; far larger ones are not ours.
constexpr std::size_t kMaxBytes = std::size_t{1} << 30;
// The recorder's own deepest line is the header, whose save values sit at depth 3 (object, save
// list, entry, value).
constexpr int kMaxDepth = 16;
constexpr int kMaxScreen = 1 << 16;

bool finite(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Within a float's range, so that reading it as one is defined.
bool finiteFloat(const nlohmann::json& v) {
    return finite(v) && std::abs(v.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Stops one level past the limit, so the recursion stays shallow however deeply the text is
// nested.
bool tooDeep(const nlohmann::json& j, int depth = 0) {
    if (depth > kMaxDepth) return true;
    if (j.is_structured())
        for (const auto& v : j)
            if (tooDeep(v, depth + 1)) return true;
    return false;
}

// Written in the form the runner's lang option takes: language "pt" with country "BR" gives
// "pt_BR", and a language alone stays as it is.
std::string localeName() {
    const LocaleInfo l = Locale::getDefault();
    // "C" reads back as the empty locale, as the environment gave it.
    if (l.language.empty()) return "C";
    return l.country.empty() ? l.language : l.language + "_" + l.country;
}

} // namespace

// A key outside the table becomes "?", which keyFromName does not know, so parse refuses a line
// that holds it.
const char* keyName(Key key) {
    for (const auto& [k, n] : kKeyNames)
        if (k == key) return n;
    return "?";
}

std::optional<Key> keyFromName(const std::string& name) {
    for (const auto& [k, n] : kKeyNames)
        if (name == n) return k;
    return std::nullopt;
}

// Keys are compared in order, so the same keys listed differently count as a change; that costs
// one more line and no accuracy.
bool sameInput(const InputFrame& a, const InputFrame& b) {
    return a.pointerHeld == b.pointerHeld && a.pointerPosition == b.pointerPosition && a.keysHeld == b.keysHeld;
}

// ---- reading ----

std::optional<InputRecording> InputRecording::load(const std::string& path, std::string& error) {
    // With an error code the check does not throw; a missing path falls through to the open below,
    // which reports it.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = "a folder, not a recording";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file sets the failure state of ss, not of in, so it passes here and parse reports
    // an empty recording.
    if (in.bad()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return parse(ss.str(), error);
}

std::optional<InputRecording> InputRecording::parse(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = "the recording is too large";
        return std::nullopt;
    }
    InputRecording r;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    bool header = false, ended = false;
    // The latest frame any line has named, and how many events came after it.
    std::int64_t lastFrame = 0;
    // No event can name frame -1, so the first event starts the count at 1.
    std::int64_t eventsAfter = -1;
    int eventsAtLastFrame = 0;
    auto bad = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++number;
        // Blank lines are skipped but still counted, so the number in an error matches the line in
        // the file.
        if (raw.empty()) continue;
        if (ended) return bad("lines after the end");
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next line turns into an error.
        const auto j = nlohmann::json::parse(raw, nullptr, false);
        if (j.is_discarded() || !j.is_object() || tooDeep(j)) return bad("not a JSON object");
        // Every field is looked at before it is read: a value of another type is the file's fault.
        auto field = [&j](const char* name) -> const nlohmann::json* {
            const auto it = j.find(name);
            return it == j.end() ? nullptr : &*it;
        };
        if (!header) {
            const auto* record = field("record");
            if (!record || !record->is_string() || record->get<std::string>() != "tressel input")
                return bad("not a recorded game");
            const auto* version = field("version");
            if (!version || !version->is_number_integer()) return bad("the version is not a whole number");
            if (SafeJson::ToInt32(*version) != kVersion) return bad("a recording of another version");
            const auto* seed = field("seed");
            const auto* lang = field("lang");
            const auto* ads = field("ads");
            const auto* screen = field("screen");
            const auto* save = field("save");
            // The seed must be unsigned, as all 64 bits of it are used; a negative one is refused
            // rather than wrapped round.
            if (!seed || !seed->is_number_unsigned() || !lang || !lang->is_string() || !ads || !ads->is_string() ||
                !screen || !screen->is_array() || screen->size() != 2 || !save || !save->is_array())
                return bad("the header lacks seed, lang, ads, screen or save");
            r.seed = seed->get<std::uint64_t>();
            r.lang = lang->get<std::string>();
            r.ads = ads->get<std::string>();
            const auto width = SafeJson::ToInt32((*screen)[0]), height = SafeJson::ToInt32((*screen)[1]);
            if (!width || !height || *width <= 0 || *height <= 0 || *width > kMaxScreen || *height > kMaxScreen)
                return bad("a screen size out of range");
            r.screenWidth = *width;
            r.screenHeight = *height;
            for (const auto& entry : *save) {
                if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string())
                    return bad("a save entry is not [key, kind, value]");
                const std::string key = entry[0].get<std::string>();
                const std::string kind = entry[1].get<std::string>();
                const auto& v = entry[2];
                if (kind == "int" && v.is_number_integer()) {
                    // A whole number such as 3000000000 is valid JSON but does not fit the store's
                    // int, so it is refused instead of cut down.
                    const auto i = SafeJson::ToInt32(v);
                    if (!i) return bad("the save's int '" + key + "' is beyond 32 bits");
                    r.save[key] = *i;
                } else if (kind == "float" && v.is_number()) {
                    if (!finiteFloat(v)) return bad("the save's float '" + key + "' is beyond a float's range");
                    r.save[key] = v.get<float>();
                } else if (kind == "string" && v.is_string()) {
                    r.save[key] = v.get<std::string>();
                } else {
                    return bad("a save entry of an unknown kind");
                }
            }
            header = true;
            continue;
        }
        // A frame of this line: a whole number not below the frames before it, and not far beyond
        // them (the recorder writes a line at least every kMaxFramesBetweenLines frames).
        auto frameField = [&](const nlohmann::json* f, std::int64_t& out, const char* what) -> std::optional<std::string> {
            if (!f || !f->is_number_integer() || (!f->is_number_unsigned() && f->get<std::int64_t>() < 0))
                return std::string(what) + " is not a frame number";
            // Negative numbers are already ruled out, so the unsigned comparison is exact. A value
            // too large for a signed 64-bit number fails the limit below before it is cast back.
            const std::uint64_t v = f->is_number_unsigned() ? f->get<std::uint64_t>() : static_cast<std::uint64_t>(f->get<std::int64_t>());
            if (v > static_cast<std::uint64_t>(lastFrame + kMaxFramesBetweenLines))
                return std::string(what) + " " + std::to_string(v) + " is more than " +
                       std::to_string(kMaxFramesBetweenLines) + " frames after the line before";
            out = static_cast<std::int64_t>(v);
            return std::nullopt;
        };
        std::int64_t at = 0;
        if (const auto* end = field("end")) {
            if (auto why = frameField(end, at, "the end")) return bad(*why);
            // An end on the same frame as the last event is allowed, since events may follow the
            // final frame.
            if (at < lastFrame) return bad("an end before the frames it follows");
            r.endFrame = at;
            ended = true;
        } else if (const auto* after = field("after")) {
            if (auto why = frameField(after, at, "the event's frame")) return bad(*why);
            if (at < lastFrame) return bad("an event out of frame order");
            Between b;
            b.after = at;
            const auto* background = field("background");
            const auto* shortcut = field("shortcut");
            const auto* restart = field("restart");
            // The fields are tried in this order, so a line with a background field is read as a
            // trip to the background whatever else it holds.
            if (background) {
                if (!finite(*background) || background->get<double>() < 0) return bad("a background time that is not a time");
                b.kind = Between::Kind::Background;
                b.seconds = background->get<double>();
            } else if (shortcut && shortcut->is_string() && shortcut->get<std::string>() == "phase") {
                b.kind = Between::Kind::Shortcut;
            } else if (restart && restart->is_boolean() && restart->get<bool>()) {
                b.kind = Between::Kind::Restart;
            } else {
                return bad("an unknown event");
            }
            // A person or a player gets a handful of events between two frames, never thousands.
            eventsAtLastFrame = at == eventsAfter ? eventsAtLastFrame + 1 : 1;
            eventsAfter = at;
            if (eventsAtLastFrame > kMaxEventsAfterFrame)
                return bad("more than " + std::to_string(kMaxEventsAfterFrame) + " events after frame " + std::to_string(at));
            lastFrame = at;
            r.between.push_back(b);
        } else {
            // Input lines come in the frame they are used, so one at frame F follows events after F - 1.
            if (auto why = frameField(field("frame"), at, "the input's frame")) return bad(*why);
            // After an event at frame 10, input for frame 11 passes (10 is not below 10) and input
            // for frame 10 fails (9 is). Input frames must also rise strictly, which lets the
            // replay walk them with one index.
            if (at < 1 || at <= (r.changes.empty() ? 0 : r.changes.back().frame) || at - 1 < lastFrame)
                return bad("an input line out of frame order");
            Change c;
            c.frame = at;
            const auto* held = field("held");
            const auto* x = field("x");
            const auto* y = field("y");
            const auto* keys = field("keys");
            if (!held || !held->is_boolean() || !x || !x->is_number() || !y || !y->is_number() || (keys && !keys->is_array()))
                return bad("an input line lacks held, x or y");
            if (!finiteFloat(*x) || !finiteFloat(*y)) return bad("a pointer position beyond a float's range");
            c.input.pointerHeld = held->get<bool>();
            c.input.pointerPosition = {x->get<float>(), y->get<float>()};
            if (keys)
                for (const auto& k : *keys) {
                    const auto key = k.is_string() ? keyFromName(k.get<std::string>()) : std::nullopt;
                    if (!key) return bad("an unknown key");
                    c.input.keysHeld.push_back(*key);
                }
            // Input for frame F proves only that F - 1 is over, so the mark stops there; a second
            // line for F is caught by the comparison with the last change.
            lastFrame = at - 1;
            r.changes.push_back(std::move(c));
        }
    }
    if (!header) {
        error = "an empty recording";
        return std::nullopt;
    }
    if (!ended) {
        error = "the recording has no end line (cut short?)";
        return std::nullopt;
    }
    // The order check on the end line lets this through: input for frame 11 leaves the mark at 10,
    // so an end at 10 is accepted there.
    if (!r.changes.empty() && r.changes.back().frame > r.endFrame) {
        error = "input after the end";
        return std::nullopt;
    }
    return r;
}

// ---- recording ----

InputRecorder::~InputRecorder() {
    // Closing without finish leaves no end line, and parse refuses such a recording as cut short.
    if (file_) std::fclose(file_);
}

void InputRecorder::line(const std::string& text) {
    if (!file_) return;
    // A failed write does not stop the game; it is remembered and comes out in the result of
    // finish.
    if (std::fputs(text.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) failed_ = true;
}

// The save is copied as it stands now, and the replay fills its store with it before booting, so
// attach belongs before the runner's boot.
bool InputRecorder::attach(GameRunner& runner, const std::string& path, const std::string& ads, InputSource* source) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return false;
    nlohmann::json save = nlohmann::json::array();
    // The kind is written beside each value because a JSON number alone would not tell a float 2
    // from an int 2 on reading.
    for (const auto& [key, value] : runner.store().all()) {
        if (const int* i = std::get_if<int>(&value))
            save.push_back({key, "int", *i});
        else if (const float* f = std::get_if<float>(&value))
            save.push_back({key, "float", *f});
        else
            save.push_back({key, "string", std::get<std::string>(value)});
    }
    const nlohmann::json header = {{"record", "tressel input"},
                                   {"version", InputRecording::kVersion},
                                   {"seed", runner.seed()},
                                   {"lang", localeName()},
                                   {"ads", ads},
                                   {"screen", {Input::screenWidth(), Input::screenHeight()}},
                                   {"save", std::move(save)}};
    // Text that is not valid UTF-8 would make dump throw; here the bad bytes are replaced, so the
    // header is still written.
    line(header.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    hook(runner, source);
    return true;
}

void InputRecorder::hook(GameRunner& runner, InputSource* source) {
    inner_ = source ? source : &runner.input();
    // The engine and the background observer both refer to this recorder from here on, so it must
    // stay in place while the runner plays.
    runner.engine().setInput(this);
    runner.onBackground([this](double seconds) { background(seconds); });
}

void InputRecorder::restart(GameRunner& runner) {
    // frames_ is not set back, so the new game's frames go on from the old count, as the replay's
    // do.
    line(nlohmann::json{{"after", frames_}, {"restart", true}}.dump());
    lastLine_ = frames_;
    // The new game's first frame is written whatever it holds.
    last_.reset();
    hook(runner, nullptr);
}

InputFrame InputRecorder::poll(std::int64_t frame) {
    (void)frame;
    // Its own count takes the place of the engine's frame number, so a restart does not break the
    // numbering.
    ++frames_;
    InputFrame f = inner_ ? inner_->poll(frames_) : InputFrame{};
    // Written again now and then, so that no line is far beyond the one before it.
    if (!last_ || !sameInput(*last_, f) || frames_ - lastLine_ >= InputRecording::kMaxFramesBetweenLines / 2) {
        nlohmann::json keys = nlohmann::json::array();
        for (Key k : f.keysHeld) keys.push_back(keyName(k));
        line(nlohmann::json{{"frame", frames_},
                            {"held", f.pointerHeld},
                            {"x", f.pointerPosition.x},
                            {"y", f.pointerPosition.y},
                            {"keys", std::move(keys)}}
                 .dump());
        // Kept for the next comparison: a pointer held still adds no line until it moves or the
        // gap grows too long.
        last_ = f;
        lastLine_ = frames_;
    }
    return f;
}

void InputRecorder::background(double seconds) {
    line(nlohmann::json{{"after", frames_}, {"background", seconds}}.dump());
    lastLine_ = frames_;
}


bool InputRecorder::finish() {
    if (!file_) return !failed_;
    line(nlohmann::json{{"end", frames_}}.dump());
    // Closing writes out what is still buffered, so a full disk may show only here. A second call
    // finds no file and returns the same result.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

// ---- replay ----

InputReplay::InputReplay(const InputRecording& recording, std::string savePath)
    : rec_(recording), savePath_(std::move(savePath)) {}

InputReplay::~InputReplay() = default;

bool InputReplay::boot(const std::map<std::string, KeyValueStore::Value>& save) {
    GameRunner::Options o;
    // Each restart plays with the next seed: a recording with seed 7 runs its third game with 9.
    o.seed = rec_.seed + static_cast<std::uint64_t>(restarts_);
    o.lang = rec_.lang;
    o.ads = rec_.ads;
    o.savePath = savePath_;
    // The old runner goes first. Assigning directly would build the new one while the old still
    // lived, and its destructor would then run after the new one had reset the shared state.
    runner_.reset();
    runner_ = std::make_unique<GameRunner>(o);
    if (!runner_->ok()) return false;
    // The save has to be in the store before boot, where the game starts loading.
    for (const auto& [key, value] : save) runner_->store().set(key, value);
    Input::setScreenSize(rec_.screenWidth, rec_.screenHeight);
    runner_->engine().setInput(this);
    runner_->boot();
    return true;
}

bool InputReplay::start() { return boot(rec_.save); }

InputFrame InputReplay::poll(std::int64_t) {
    // step raises played_ only after the frame has run, so the frame now asking is one more.
    const std::int64_t frame = played_ + 1;
    // The latest change up to this frame holds until the next: with changes at 1 and 40, frames 1
    // to 39 use the first.
    while (nextChange_ < rec_.changes.size() && rec_.changes[nextChange_].frame <= frame)
        current_ = rec_.changes[nextChange_++].input;
    return current_;
}

bool InputReplay::step() {
    if (!runner_) return false;
    // Events after frame 10 run once 10 frames are played, before frame 11; several at the same
    // frame run in the order recorded.
    while (nextBetween_ < rec_.between.size() && rec_.between[nextBetween_].after <= played_) {
        const auto& b = rec_.between[nextBetween_++];
        // An event whose frame has already gone by is dropped rather than run late.
        if (b.after < played_) continue;
        if (b.kind == InputRecording::Between::Kind::Shortcut) {
            if (auto* phases = runner_->engine().findObjectOfType<PlayPhasesControl>(true)) phases->_OnPhaseFinished();
        } else if (b.kind == InputRecording::Between::Kind::Restart) {
            // A save in memory is the device's storage: the game started again finds it as it was.
            const auto carried = savePath_.empty() ? runner_->store().all() : std::map<std::string, KeyValueStore::Value>{};
            // Counted before boot, which adds it to the seed. The carried save is a copy taken
            // above, because boot destroys the runner that owns the store.
            ++restarts_;
            if (!boot(carried)) return false;
        } else {
            runner_->background(b.seconds);
        }
    }
    // Asked after the events, so those recorded after the last frame still take place in this
    // call.
    if (done()) return false;
    runner_->step();
    ++played_;
    return true;
}

// A replay with no runner counts as done, and so does one whose game asked to quit before the
// recorded end.
bool InputReplay::done() const { return !runner_ || played_ >= rec_.endFrame || runner_->engine().quitRequested(); }

} // namespace tressel
