#pragma once

#include "play/GameRunner.h"
#include "play/InputRecording.h"

#include <optional>
#include <string>

// The commands that play a recording back or draw the game. The ones that draw (screenshot,
// check-frames, play) are linked into tressel-window only.
namespace tressel {

// The recording at path, or nothing with the reason said on stderr.
std::optional<InputRecording> loadRecording(const std::string& path);
// The services kit's calls written to path as the run goes (none kept when it is empty); false,
// with the reason said, when it cannot be written.
bool streamEvents(const std::string& path);
// False when a write of the events failed.
bool closeEvents();

struct ReplayArgs {
    std::string recording;
    std::string savePath; // empty: kept in memory
    std::string eventsPath;
};
int replayCommand(const ReplayArgs& args);

struct ScreenshotArgs {
    std::string out;
    std::string recording;       // empty: the game from its start, with no input
    GameRunner::Options options; // without a recording; the save is read, never written (none: a fresh one)
    long long frame = 0;
};
int screenshotCommand(const ScreenshotArgs& args);

// Every frame of a recording looked at for texts over each other, texts too large for their box
// or out of the screen, and usable controls with neither label nor icon. 0 when none is found.
// With wherePath, a line is written there each time where the game is changes (frame, state,
// phase, shown screens, usable buttons).
int checkFramesCommand(const std::string& recording, const std::string& wherePath);

struct PlayArgs {
    GameRunner::Options options;
    std::string recording; // watch this one instead of playing
    std::string recordPath;
    std::string eventsPath;
    double scale = 1.0;
    std::string captureDir;
};
int playCommand(const PlayArgs& args);

} // namespace tressel
