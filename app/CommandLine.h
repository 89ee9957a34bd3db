#pragma once

#include "PlayCommands.h"

#include <string>

namespace tressel {

// The program beside tressel that runs the commands needing a window, fonts or pixels; tressel
// itself loads none of their libraries.
inline constexpr const char* kWindowProgram = "tressel-window";

// The commands that need a window, fonts or pixels, as the window program links them.
struct WindowCommands {
    int (*screenshot)(const ScreenshotArgs&);
    int (*checkFrames)(const std::string& recording, const std::string& wherePath);
    int (*play)(const PlayArgs&);
};

// Reads the command line and runs its command; the exit code. Without window commands, those
// commands are handed over to the window program, with the same arguments, once the command line
// has been checked.
int runCommandLine(int argc, char** argv, const WindowCommands* window);

} // namespace tressel
