/*
 * Hands a message to the one process-wide sink or, with none installed, prints it to stderr. The
 * level helpers all go through write(), and LogCapture swaps in its own sink for its lifetime,
 * then puts the previous one back.
 */
#include "platform/Log.h"

#include <cstdio>

namespace tressel {

namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
bool& verbose() {
    static bool v = false;
    return v;
}
} // namespace

void Log::info(std::string_view message) { write(LogLevel::Info, message); }
void Log::warning(std::string_view message) { write(LogLevel::Warning, message); }
void Log::error(std::string_view message) { write(LogLevel::Error, message); }

void Log::write(LogLevel level, std::string_view message) {
    if (sink()) {
        sink()(level, message);
        return;
    }
    // Info is filtered for stderr alone; an installed sink gets it whether verbose is set or not.
    if (level == LogLevel::Info && !verbose()) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Sink Log::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

void Log::setVerbose(bool v) { verbose() = v; }

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

// Nested captures must end in reverse order, or a sink holding a dead this is reinstated.
LogCapture::~LogCapture() { Log::setSink(std::move(previous_)); }

bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace tressel
