// tressel: the game, headless.
#include "GameRunner.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace tressel;

namespace {

const char* kUsage =
    "usage: tressel [--seed N] [--save PATH] <command>\n"
    "\n"
    "commands:\n"
    "  autoplay --frames N   start the game headless and run N frames at 1/60 s\n"
    "  save dump             print every stored key and value as one JSON object\n"
    "\n"
    "options:\n"
    "  --seed N      seed of the game's random source (default 1)\n"
    "  --save PATH   the save file (default $XDG_DATA_HOME/tressel/save.db,\n"
    "                else ~/.local/share/tressel/save.db)\n"
    "  --verbose     also print informational log lines\n"
    "  --help        this text\n";

template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tressel: %s\n(see tressel --help)\n", message.c_str());
    return 2;
}

int saveDump(const std::string& path) {
    SqliteKeyValueStore store(path);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : store.all())
        std::visit([&](const auto& v) { out[key] = v; }, value);
    std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    std::uint64_t seed = 1;
    std::string savePath;
    long long frames = -1;
    std::vector<std::string_view> command;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        auto value = [&](std::string_view name) -> std::string_view {
            if (i + 1 >= args.size()) return {};
            (void)name;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--seed") {
            std::string_view v = value(a);
            if (!parseNumber(v, seed)) return fail("--seed needs a whole number");
        } else if (a == "--save") {
            std::string_view v = value(a);
            if (v.empty()) return fail("--save needs a path");
            savePath = std::string(v);
        } else if (a == "--frames") {
            std::string_view v = value(a);
            if (!parseNumber(v, frames) || frames < 0) return fail("--frames needs a whole number of 0 or more");
        } else if (a == "--verbose") {
            Log::setVerbose(true);
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option " + std::string(a));
        } else {
            command.push_back(a);
        }
    }
    if (savePath.empty()) savePath = SqliteKeyValueStore::defaultPath();

    if (command.size() == 1 && command[0] == "autoplay") {
        if (frames < 0) return fail("autoplay needs --frames N");
        GameRunner runner({seed, savePath});
        runner.boot();
        runner.run(frames);
        std::printf("%s\n", runner.describe().c_str());
        return 0;
    }
    if (command.size() == 2 && command[0] == "save" && command[1] == "dump") return saveDump(savePath);
    if (command.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return fail("unknown command");
}
