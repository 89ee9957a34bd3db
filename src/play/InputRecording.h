#pragma once

#include "platform/Input.h"
#include "platform/KeyValueStore.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tressel {

class GameRunner;

// A recorded game, as JSON lines: a header with what the run started from (seed, locale,
// advertising policy, screen size and every stored key), then what reached the game from
// outside, in frame order, frames counted over the whole run:
//   {"frame":F,"held":true,"x":540,"y":300,"keys":["Escape"]}  the input from frame F on
//   {"after":F,"background":2.5}   after frame F the game was away for 2.5 s of real time
//   {"after":F,"shortcut":"phase"} after frame F the phase ended through its completion call
//                                  (written while some mini-games had no player; still replayed)
//   {"after":F,"restart":true}     after frame F the player quit and started the game again
//                                  on the same save; each start rolls the seed on by one
//   {"end":F}                      the run stopped after frame F
// An input line is written when the input differs from the frame before, and again after an
// hour of frames without a line, so a replay reads the latest one at or before its frame and a
// frame far beyond the lines before it is damage.
struct InputRecording {
    static constexpr int kVersion = 1;
    // A line names a frame at most this many frames after the frame of the line before.
    static constexpr std::int64_t kMaxFramesBetweenLines = 60 * 60 * 60;
    // Events after one frame, at most.
    static constexpr int kMaxEventsAfterFrame = 16;

    struct Between {
        enum class Kind { Background, Shortcut, Restart };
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

// Passes the input of another source through and writes it down as it goes, with the runner's
// trips to the background. Install with attach(); stop with finish(), which writes the end line.
class InputRecorder : public InputSource {
public:
    InputRecorder() = default;
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Opens the file and writes the header from the runner's seed and locale and its store as
    // it is now; then stands in front of `source` (the runner's scripted input when none) as the
    // runner's input. Call before the runner boots. False when the file cannot be created.
    bool attach(GameRunner& runner, const std::string& path, const std::string& ads, InputSource* source = nullptr);
    // The game started again in a new runner (its scripted input the source from now on).
    void restart(GameRunner& runner);
    InputFrame poll(std::int64_t frame) override;
    // Events after the frames recorded so far.
    void background(double seconds);
    // Writes the end line and closes; false when any line was lost.
    bool finish();
    bool recording() const { return file_ != nullptr; }
    // False once a line was lost.
    bool ok() const { return !failed_ && (!file_ || std::fflush(file_) == 0); }
    std::int64_t frames() const { return frames_; }

private:
    void line(const std::string& text);
    void hook(GameRunner& runner, InputSource* source);

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    InputSource* inner_ = nullptr;
    std::optional<InputFrame> last_;
    std::int64_t frames_ = 0;
    // The frame of the latest line written.
    std::int64_t lastLine_ = 0;
};

// Plays a recording back: it owns the runner (a new one at each restart), starts it as the
// recorded one started and feeds it the input and the events between frames at the frames
// they came.
class InputReplay : public InputSource {
public:
    // An empty save path keeps the save in memory.
    InputReplay(const InputRecording& recording, std::string savePath);
    ~InputReplay() override;
    InputReplay(const InputReplay&) = delete;
    InputReplay& operator=(const InputReplay&) = delete;

    // The runner, the recorded starting save written into its store, booted. False when the
    // runner cannot use the recorded options.
    bool start();
    InputFrame poll(std::int64_t frame) override;
    // The events due after the frames played so far, then one frame; false once the recording
    // is over.
    bool step();
    bool done() const;
    std::int64_t framesPlayed() const { return played_; }
    GameRunner& runner() { return *runner_; }

private:
    bool boot(const std::map<std::string, KeyValueStore::Value>& save);

    const InputRecording& rec_;
    std::string savePath_;
    std::unique_ptr<GameRunner> runner_;
    std::size_t nextChange_ = 0;
    std::size_t nextBetween_ = 0;
    std::int64_t played_ = 0;
    int restarts_ = 0;
    InputFrame current_;
};

} // namespace tressel
