#pragma once

#include "platform/Input.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tressel {

class GameRunner;

// A recorded game, as JSON lines: a header with what the run started from (seed, locale,
// advertising policy, screen size and every stored key), then what reached the game from
// outside, in frame order:
//   {"frame":F,"held":true,"x":540,"y":300,"keys":["Escape"]}  the input from frame F on
//   {"after":F,"background":2.5}   after frame F the game was away for 2.5 s of real time
//   {"after":F,"shortcut":"phase"} after frame F a stand-in mini-game ended its phase
//   {"end":F}                      the run stopped after frame F
// An input line is written only when the input differs from the frame before, so a replay
// reads the latest one at or before its frame.
struct InputRecording {
    static constexpr int kVersion = 1;

    struct Between {
        enum class Kind { Background, Shortcut };
        std::int64_t after = 0;
        Kind kind = Kind::Background;
        double seconds = 0;
    };
    struct Change {
        std::int64_t frame = 0;
        InputFrame input;
    };

    std::uint64_t seed = 1;
    std::string lang;
    std::string ads;
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::map<std::string, KeyValueStore::Value> save;
    std::vector<Change> changes;
    std::vector<Between> between;
    std::int64_t endFrame = 0;

    // Nothing when the file cannot be read or is not a whole recording; error says why.
    static std::optional<InputRecording> load(const std::string& path, std::string& error);
    static std::optional<InputRecording> parse(const std::string& text, std::string& error);
};

const char* keyName(Key key);
std::optional<Key> keyFromName(const std::string& name);
bool sameInput(const InputFrame& a, const InputFrame& b);

// Passes the input of another source through and writes it down as it goes. Install with
// attach(); stop with finish(), which writes the end line.
class InputRecorder : public InputSource {
public:
    InputRecorder() = default;
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens the file and writes the header from the runner's options and its store as it is now;
    // then stands in front of `source` (the runner's scripted input when none) as the runner's
    // input. False when the file cannot be created.
    bool attach(GameRunner& runner, const std::string& path, const std::string& ads, InputSource* source = nullptr);
    InputFrame poll(std::int64_t frame) override;
    void background(std::int64_t afterFrame, double seconds);
    void shortcut(std::int64_t afterFrame);
    // Writes the end line and closes; false when any line was lost.
    bool finish(std::int64_t lastFrame);
    bool recording() const { return file_ != nullptr; }

private:
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    InputSource* inner_ = nullptr;
    std::optional<InputFrame> last_;
};

// Feeds a recording back frame by frame, the input and the events between frames at the frames
// they came.
class InputReplay : public InputSource {
public:
    explicit InputReplay(const InputRecording& recording) : rec_(recording) {}

    // Options for a runner that starts as the recorded one did.
    static void configure(const InputRecording& recording, std::uint64_t& seed, std::string& lang, std::string& ads);
    // Writes the recorded starting save into the runner's store and takes over its input.
    void attach(GameRunner& runner);
    InputFrame poll(std::int64_t frame) override;
    // The events between frames that are due now, then one frame; false once the recording is over.
    bool step(GameRunner& runner);
    bool done(GameRunner& runner) const;

private:
    const InputRecording& rec_;
    std::size_t nextChange_ = 0;
    std::size_t nextBetween_ = 0;
    InputFrame current_;
};

} // namespace tressel
