// tressel-window: the game in a window, its screenshots and the layout check, on the same command
// line as tressel (which hands these commands over to it).
#include "CommandLine.h"

int main(int argc, char** argv) {
    static constexpr tressel::WindowCommands kCommands{tressel::screenshotCommand, tressel::checkFramesCommand,
                                                       tressel::playCommand};
    return tressel::runCommandLine(argc, argv, &kCommands);
}
