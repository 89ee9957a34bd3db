/*
 * Records a game to a file of JSON lines, replays it and checks that the frames, service calls and
 * save come out the same; also checks which texts are refused and that an idle game keeps writing
 * lines. A recorder is attached to a runner before boot, follows it as it steps, and is finished
 * before the file is loaded. A replay then builds its own runner from the loaded recording. The
 * file holds a header with the seed and the starting save, then input and events in frame order,
 * then an end line.
 */
#include "play/InputRecording.h"

#include "platform/Services.h"
#include "platform/Ui.h"
#include "play/GameRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tressel {
namespace {

namespace fs = std::filesystem;

// What a run showed. The replay fills only frames, since its transcript and save are compared
// directly while its runner is still alive.
struct Seen {
    std::vector<std::string> frames; // what the game read, frame by frame
    std::vector<std::string> transcript;
    std::map<std::string, KeyValueStore::Value> save;
};

// Puts the input and the clocks into one line of text, so that two runs can be compared frame by
// frame and a mismatch can be read in the test's output.
std::string observe() {
    std::ostringstream o;
    // Nine significant digits tell any two floats apart, so a position or time off by the smallest
    // step changes the text.
    o.precision(9);
    o << Time::frameCount() << ' ' << Input::getMouseButton() << Input::getMouseButtonDown() << Input::getMouseButtonUp()
      << ' ' << Input::mousePosition().x << ',' << Input::mousePosition().y << ' ' << Input::getKey(Key::Escape)
      << Input::getKeyDown(Key::Return) << ' ' << Time::realtimeSinceStartup();
    return o.str();
}

// The process id keeps test processes that run at the same time from overwriting each other's
// files.
fs::path tempFile(const char* name) { return fs::temp_directory_path() / (std::string("tressel-rec-") + std::to_string(getpid()) + name); }

TEST(InputRecording, ReplaysTheSameFramesTripsAndStartingSave) {
    const fs::path path = tempFile("-round.jsonl");
    // Lives outside the block that follows, which ends the recording runner before the replay
    // makes another: both are observed through the same static Time, Input and Services.
    Seen recorded;
    {
        GameRunner runner(GameRunner::Options::seeded(3));
        // A save with every kind of value, including a float that has no short decimal form.
        runner.store().set("progress.test", KeyValueStore::Value{std::string("\"quoted\" é 日本")});
        runner.store().set("STE_count", KeyValueStore::Value{7});
        runner.store().set("STE_ratio", KeyValueStore::Value{0.1f});
        InputRecorder recorder;
        // Attached once the store is filled and before boot, because the recording has to carry
        // the save the game starts from.
        ASSERT_TRUE(recorder.attach(runner, path.string(), ""));
        runner.boot();
        InputFrame drag;
        drag.pointerHeld = true;
        for (int i = 0; i < 5; ++i) {
            // Steps of 33.3 have no exact binary form, so a position rounded on its way through
            // the file would show up in the replay.
            drag.pointerPosition = {100.25f + static_cast<float>(i) * 33.3f, 1919.9f - static_cast<float>(i)};
            runner.input().queue(drag);
        }
        runner.input().tapKey(Key::Escape);
        InputFrame both; // two keys and the pointer at once
        both.keysHeld = {Key::Return, Key::Escape};
        both.pointerHeld = true;
        runner.input().queue(both);
        for (int f = 0; f < 40; ++f) {
            runner.step();
            recorded.frames.push_back(observe());
            // At f == 20 the 21st step is done, which is why the event is expected after frame 21.
            // This frame has already been observed, so the 2.5 s away first show in the next one.
            if (f == 20) runner.background(2.5);
        }
        ASSERT_TRUE(recorder.finish());
        recorded.transcript = Services::transcript().lines();
        recorded.save = runner.store().all();
    }
    std::string error;
    const auto rec = InputRecording::load(path.string(), error);
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->endFrame, 40);
    ASSERT_EQ(rec->between.size(), 1u);
    EXPECT_EQ(rec->between[0].after, 21);

    Seen replayed;
    EXPECT_EQ(rec->seed, 3u);
    InputReplay replay(*rec, {});
    ASSERT_TRUE(replay.start());
    // Read before the first step, so this is the starting save from the file and not something the
    // game wrote. The float has to come back exactly, not nearly.
    EXPECT_EQ(std::get<float>(*replay.runner().store().get("STE_ratio")), 0.1f);
    while (replay.step()) replayed.frames.push_back(observe());
    EXPECT_EQ(replayed.frames, recorded.frames);
    // Equal only if the replay made the same calls in the same order and nothing of the first
    // run's transcript is left in front of them.
    EXPECT_EQ(Services::transcript().lines(), recorded.transcript);
    EXPECT_EQ(replay.runner().store().all(), recorded.save);
    fs::remove(path);
}

// Each refused text is paired with a piece of the message it must give. Checking the message
// matters: a text refused for some other reason would otherwise pass unnoticed. The accepted texts
// at the end show that the shared header and input line are not what gets the others refused.
TEST(InputRecording, RefusesWhatIsNotAWholeRecording) {
    const std::string header =
        R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"ready","screen":[1080,1920],"save":[]})";
    const std::string input = R"({"frame":3,"held":true,"x":1.5,"y":2,"keys":["Escape"]})";
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Several numbers are picked to look valid if they were cut down before being checked. The
    // screen width 4294968376 is 2^32 + 1080 and would become 1080 in 32 bits, the saved int
    // 1099511627783 is 2^40 + 7 and would become 7, and the event frame 18446744073709551615 is
    // 2^64 - 1, which is -1 as a signed number. 1e39 is finite as a double but above the largest
    // float, about 3.4e38. The range checks therefore have to come before the conversions.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "hello\n", "line 1"},
        {"another file", R"({"frame":1})" "\n", "not a recorded game"},
        {"another version", R"({"record":"tressel input","version":2})" "\n", "version"},
        {"header lacks the seed", R"({"record":"tressel input","version":1,"lang":"en"})" "\n", "header"},
        {"negative seed", R"({"record":"tressel input","version":1,"seed":-4,"lang":"en","ads":"","screen":[1,1],"save":[]})" "\n", "header"},
        {"zero screen", R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"","screen":[0,1920],"save":[]})" "\n", "screen"},
        {"save of unknown kind", R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"","screen":[1,1],"save":[["k","blob",1]]})" "\n", "save entry"},
        {"cut short", header + "\n" + input + "\n", "no end line"},
        {"unknown key", header + "\n" + R"({"frame":3,"held":true,"x":1,"y":2,"keys":["F13"]})" "\n{\"end\":9}\n", "unknown key"},
        {"position not a number", header + "\n" + R"({"frame":3,"held":true,"x":"1","y":2})" "\n{\"end\":9}\n", "line 2"},
        {"frames going back", header + "\n" + input + "\n" + R"({"frame":2,"held":false,"x":1,"y":2})" "\n{\"end\":9}\n", "order"},
        {"event before the input it follows", header + "\n" + input + "\n" + R"({"after":1,"background":2})" "\n{\"end\":9}\n", "order"},
        {"negative background", header + "\n" + R"({"after":1,"background":-2})" "\n{\"end\":9}\n", "background"},
        {"unknown event", header + "\n" + R"({"after":1,"teleport":true})" "\n{\"end\":9}\n", "unknown event"},
        {"input after the end", header + "\n" + input + "\n{\"end\":2}\n", "end"},
        {"lines after the end", header + "\n{\"end\":9}\n" + input + "\n", "after the end"},
        {"deep nesting", header + "\n" + std::string(100, '[') + std::string(100, ']') + "\n", "line 2"},
        // Values of another type than the field's, found before they are read.
        {"record of another type", "{\"record\":5}\n", "not a recorded game"},
        {"version of another type", R"({"record":"tressel input","version":"1"})" "\n", "version is not a whole number"},
        {"restart of another type", header + "\n" + R"({"after":0,"restart":"yes"})" "\n{\"end\":9}\n", "unknown event"},
        {"shortcut of another type", header + "\n" + R"({"after":0,"shortcut":5})" "\n{\"end\":9}\n", "unknown event"},
        {"end of another type", header + "\n{\"end\":[9]}\n", "end is not a frame number"},
        {"keys of another type", header + "\n" + R"({"frame":3,"held":true,"x":1,"y":2,"keys":"Escape"})" "\n{\"end\":9}\n", "line 2"},
        {"screen beyond 32 bits", R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"","screen":[4294968376,1920],"save":[]})" "\n", "screen"},
        // Frames far beyond the lines before them, and floods of events between two frames.
        {"end far beyond", header + "\n{\"end\":216001}\n", "216001 is more than 216000 frames"},
        {"input far beyond", header + "\n" + input + "\n" + R"({"frame":216003,"held":false,"x":1,"y":2})" "\n{\"end\":216003}\n", "line 3"},
        {"event far beyond", header + "\n" + R"({"after":18446744073709551615,"background":1})" "\n", "more than"},
        {"seventeen restarts after one frame", header + "\n" + [] {
             std::string s;
             for (int i = 0; i < 17; ++i) s += "{\"after\":4,\"restart\":true}\n";
             return s;
         }() + "{\"end\":9}\n", "line 18: more than 16 events after frame 4"},
        // Numbers beyond what they are read as.
        {"save int beyond 32 bits", R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"","screen":[1,1],"save":[["k","int",1099511627783]]})" "\n", "int 'k' is beyond 32 bits"},
        {"save float beyond a float", R"({"record":"tressel input","version":1,"seed":4,"lang":"en","ads":"","screen":[1,1],"save":[["k","float",-1e300]]})" "\n", "float 'k' is beyond"},
        {"position beyond a float", header + "\n" + R"({"frame":3,"held":true,"x":1,"y":1e39})" "\n{\"end\":9}\n", "pointer position"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputRecording::parse(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // An event may name the same frame as the input line before it; the refused case above, after
    // frame 1, goes back behind it.
    const auto ok = InputRecording::parse(header + "\n" + input + "\n{\"after\":3,\"shortcut\":\"phase\"}\n{\"end\":9}\n", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->changes.size(), 1u);
    EXPECT_EQ(ok->changes[0].input.keysHeld, std::vector<Key>{Key::Escape});
    EXPECT_EQ(ok->changes[0].input.pointerPosition, (Vec2{1.5f, 2.0f}));
    EXPECT_EQ(ok->between.at(0).kind, InputRecording::Between::Kind::Shortcut);
    // At the limits: an hour of frames after the line before, sixteen events after one frame.
    std::string atLimits = header + "\n" + R"({"frame":216000,"held":false,"x":1,"y":2})" "\n";
    // One event fewer than the refused case, so the two together hold the limit at exactly
    // sixteen.
    for (int i = 0; i < 16; ++i) atLimits += R"({"after":216000,"restart":true})" "\n";
    ASSERT_TRUE(InputRecording::parse(atLimits + "{\"end\":431999}\n", error)) << error;
}

// A game left alone for hours still records a line now and then, so its recording replays.
TEST(InputRecording, AnIdleGameRecordsALineEveryHalfHour) {
    const fs::path path = tempFile("-idle.jsonl");
    {
        GameRunner runner(GameRunner::Options::seeded(3));
        InputRecorder recorder;
        ASSERT_TRUE(recorder.attach(runner, path.string(), ""));
        // The recorder alone: frames of unchanged input, without playing them.
        for (std::int64_t f = 0; f < 3 * InputRecording::kMaxFramesBetweenLines; ++f) recorder.poll(f);
        ASSERT_TRUE(recorder.finish());
    }
    std::string error;
    const auto rec = InputRecording::load(path.string(), error);
    // Loading is a check in itself: a recorder that wrote only changes of input would leave a gap
    // longer than a recording may have, and the file would be refused.
    ASSERT_TRUE(rec) << error;
    EXPECT_EQ(rec->endFrame, 3 * InputRecording::kMaxFramesBetweenLines);
    // Six lines over three times the longest allowed gap is one for each half of it, so an idle
    // stretch stays well within the limit.
    EXPECT_EQ(rec->changes.size(), 6u);
    fs::remove(path);
}

} // namespace
} // namespace tressel
