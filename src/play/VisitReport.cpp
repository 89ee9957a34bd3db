/*
 * Writes the report as one JSON text per line and turns a phase record into JSON.
 */
#include "play/VisitReport.h"

namespace tressel {

VisitReportFile::~VisitReportFile() { close(); }

bool VisitReportFile::open(const std::string& path) {
    close();
    // Cleared after close(), which may set it for the previous file.
    failed_ = false;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void VisitReportFile::write(const nlohmann::json& line) {
    if (!file_) return;
    // Indent -1 keeps the object on one line, and the replace handler substitutes invalid UTF-8
    // where dump() would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

bool VisitReportFile::close() {
    if (!file_) return !failed_;
    // Closing flushes buffered text, so a full disk may show up only here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    return !failed_;
}

nlohmann::json toJson(const PhaseRecord& r) {
    nlohmann::json j = {{"phase", r.phase},           {"played", r.played},         {"seconds", r.seconds},
                        {"presses", r.presses},       {"dragFrames", r.dragFrames}};
    j["finishedBy"] = r.finishedBy.empty() ? nlohmann::json(nullptr) : nlohmann::json(r.finishedBy);
    // Added last, so an extra field with the same key replaces the one above.
    for (const auto& [k, v] : r.extra.items()) j[k] = v;
    return j;
}

} // namespace tressel
