#pragma once

// What the benchmarks share: a quiet log, a scratch folder, and the transcript as the program
// keeps it (nowhere). Each benchmark sets up everything it reads itself, so none depends on
// another having run before it.

#include "platform/Log.h"
#include "platform/Services.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace tressel::bench {

// Allocations made by the program so far (every operator new).
std::uint64_t allocationCount();

// Drops log lines for as long as it lives (a capture would keep them all).
class QuietLog {
public:
    QuietLog() : previous_(Log::setSink([](LogLevel, std::string_view) {})) {}
    ~QuietLog() { Log::setSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    Log::Sink previous_;
};

// The transcript kept nowhere, as the program runs without --events.
class NoTranscript {
public:
    NoTranscript() { Services::transcript().setKeepLines(false); }
    ~NoTranscript() { Services::transcript().setKeepLines(true); }
    NoTranscript(const NoTranscript&) = delete;
    NoTranscript& operator=(const NoTranscript&) = delete;
};

// A fresh folder under the system's temporary one, removed with everything in it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("tressel-bench-" + std::to_string(::getpid()) + "-" + name)) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // A file name not used before in this folder.
    std::string freshFile(const std::string& stem) { return file(stem + "-" + std::to_string(++n_) + ".db"); }

private:
    std::filesystem::path path_;
    int n_ = 0;
};

} // namespace tressel::bench
