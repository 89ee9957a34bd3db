// The commands that play a recording back headless, and what the window's commands share with them.
#include "PlayCommands.h"

#include "platform/Services.h"
#include "platform/SimulatedServices.h"

#include <cstdio>
#include <filesystem>

namespace tressel {

namespace {

// A replay writes a save of its own; it must never take the place of a player's progress.
bool freshSavePath(const std::string& path) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return true;
    std::fprintf(stderr, "tressel: %s exists; a replay writes a new save file\n", path.c_str());
    return false;
}

} // namespace

std::optional<InputRecording> loadRecording(const std::string& path) {
    std::string error;
    auto rec = InputRecording::load(path, error);
    // The library's own runs may record without a services kit; the program always plays with one.
    if (rec && !SimulatedServices::policyFromName(rec->ads)) {
        error = "the header's advertising '" + rec->ads + "' is not ready, none or flaky";
        rec.reset();
    }
    if (!rec) std::fprintf(stderr, "tressel: %s: %s\n", path.c_str(), error.c_str());
    return rec;
}

bool streamEvents(const std::string& path) {
    ServiceTranscript& transcript = Services::transcript();
    transcript.setKeepLines(false);
    if (path.empty() || transcript.streamTo(path)) return true;
    std::fprintf(stderr, "tressel: cannot write the events to %s\n", path.c_str());
    return false;
}

bool closeEvents() { return Services::transcript().closeStream(); }

int replayCommand(const ReplayArgs& a) {
    const auto rec = loadRecording(a.recording);
    if (!rec) return 1;
    if (!freshSavePath(a.savePath)) return 1;
    if (!streamEvents(a.eventsPath)) return 1;
    InputReplay replay(*rec, a.savePath);
    if (!replay.start()) return 2;
    while (replay.step()) {
    }
    std::printf("replayed %lld frames; now %s\n", static_cast<long long>(replay.framesPlayed()),
                replay.runner().describe().c_str());
    return closeEvents() ? 0 : 1;
}

} // namespace tressel
