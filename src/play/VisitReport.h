#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

namespace tressel {

// How one phase of a customer visit went, as the report shows it.
struct PhaseRecord {
    std::string phase; // the PlayPhase name
    bool played = false;
    double seconds = 0; // game time spent in the phase
    int presses = 0;
    int dragFrames = 0; // frames with the pointer held
    // "input": the mini-game ended through the player's input; empty for a phase that was not played.
    std::string finishedBy;
    nlohmann::json extra = nlohmann::json::object(); // fields the mini-game players add
};

// One JSON object a line per customer visit. Writing failures are remembered, not thrown.
class VisitReportFile {
public:
    VisitReportFile() = default;
    ~VisitReportFile();
    VisitReportFile(const VisitReportFile&) = delete;
    VisitReportFile& operator=(const VisitReportFile&) = delete;

    // False when the file cannot be created.
    bool open(const std::string& path);
    void write(const nlohmann::json& line);
    // False when any line was lost.
    bool close();

private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

nlohmann::json toJson(const PhaseRecord& record);

} // namespace tressel
