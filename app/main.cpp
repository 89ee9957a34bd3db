// tressel: the game headless, and the window's commands handed over to tressel-window.
#include "CommandLine.h"

int main(int argc, char** argv) { return tressel::runCommandLine(argc, argv, nullptr); }
