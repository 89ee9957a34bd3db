// tressel balance: many seeded autoplays, J at a time, each in a process of its own (the game
// keeps process-wide singletons and shared events), gathered per level into a summary and a page.
#include "BalanceLab.h"
#include "BalanceTunables.h"

#include "meta/SalonUi.h"
#include "meta/ToolsUi.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Services.h"
#include "progression/CatalogueEnums.h"
#include "progression/Progress.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace tressel::balance {

namespace fs = std::filesystem;

namespace {

// Plays a batch of games by seed and turns their figures into files, or merges and compares
// batches already written. command parses the words, then lists the tunables, hands folders to
// merge or compare, or builds the seed list for playAll. There the parent forks a child per seed,
// the child runs playOne and leaves its Run as JSON in a scratch file, and the parent reads that
// file once the child has ended. The sorted runs go to writeLab, whose runs.jsonl is what merge
// later reads back. The exit code is 2 for a bad command line, 1 when work or a run failed, and 0
// otherwise.
const char* kUsage =
    "usage: tressel balance --seeds A-B --levels N [--ads ready|none|flaky] [--jobs J]\n"
    "                       [--set NAME=VALUE ...] [--shard K/N] --out DIR\n"
    "       tressel balance --list-tunables\n"
    "       tressel balance compare DIR1 DIR2 --out DIR\n"
    "       tressel balance merge DIR... --out DIR\n"
    "\n"
    "Plays one autoplay per seed, each its own game with its save in memory, J at a time (default:\n"
    "the machine's cores), and writes DIR/summary.json, DIR/index.html and DIR/runs.jsonl (every\n"
    "run's figures per level, which merge reads). --shard K/N plays every N-th seed from the K-th\n"
    "(K from 1 to N); merge gives the same files as one lab over all the seeds. --set changes a\n"
    "tunable (see --list-tunables) for the lab's games only.\n";

// Returns 2, so a caller can print the reason and leave in one return statement.
int usageError(const std::string& message) {
    std::fprintf(stderr, "tressel balance: %s\n(see tressel balance --help)\n", message.c_str());
    return 2;
}

// Accepts a number only when it fills the whole text: "12x" stops before the end and fails, and so
// do an empty text, a leading space or plus sign, and a value too large for T. On a failed
// conversion out keeps its old value.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Which unlocks hold now, by the names the summary gives them.
std::vector<std::pair<std::string, bool>> unlockStates() {
    // Reads process-wide state, so the answer holds for the moment of the call. The names become
    // keys of run.unlocks, which is why each kind has its prefix and why names under one prefix
    // must stay distinct.
    const Progress& p = Progress::Instance();
    std::vector<std::pair<std::string, bool>> out;
    for (int i = 0; i < EnumCount<HairStyle>; ++i) {
        const auto s = static_cast<HairStyle>(i);
        out.emplace_back("style." + std::string(EnumName(s)), p.GetHairStyleStatus(s) == ItemStatus::Unlocked);
    }
    for (int i = 0; i < EnumCount<HairColor>; ++i) {
        const auto c = static_cast<HairColor>(i);
        out.emplace_back("colour." + std::string(EnumName(c)), p.GetHairColorStatus(c) == ItemStatus::Unlocked);
    }
    // Tool numbers count from 1, as the shop shows them.
    for (int i = 0; i < EnumCount<HandGlove>; ++i)
        out.emplace_back("tool." + std::string(EnumName(static_cast<HandGlove>(i))), ToolsUi::IsOwned(ToolKind::Glove, i + 1));
    for (int i = 0; i < EnumCount<Apron>; ++i)
        out.emplace_back("tool." + std::string(EnumName(static_cast<Apron>(i))), ToolsUi::IsOwned(ToolKind::Apron, i + 1));
    for (int i = 0; i < EnumCount<Sprinker>; ++i)
        out.emplace_back("tool." + std::string(EnumName(static_cast<Sprinker>(i))), ToolsUi::IsOwned(ToolKind::Sprinkler, i + 1));
    const std::pair<SalonTrack, const char*> tracks[] = {
        {SalonTrack::Interior, "interior"}, {SalonTrack::Wall, "wall"}, {SalonTrack::Floor, "floor"}};
    // A salon track counts as reached only when it is maxed, not at its first upgrade.
    for (const auto& [track, name] : tracks) out.emplace_back(std::string("salonEnd.") + name, SalonUi::IsMaxed(track));
    return out;
}

// The services kit's calls since the last visit, as figures of the level.
void addAdCalls(std::map<std::string, double>& row, const std::vector<std::string>& lines) {
    // Remembers the previous offer only, so repeats in a row count once: screens A, A, B, A make
    // three offers. It starts empty on each call, so an offer that continues into the next visit
    // counts there again.
    std::string lastOffer;
    for (const auto& l : lines) {
        // The calls are told apart by plain text search, which needs the lines to be compact JSON
        // with no space after the colon. Only impressions are parsed, since their screen has to be
        // known.
        if (l.find("\"call\":\"ShowRewarded\"") != std::string::npos) {
            row["ads.watched"] += 1;
            // Watched counts every call and earned only the rewarded ones, so earned is never
            // above watched.
            if (l.find("\"rewarded\":true") != std::string::npos) row["ads.earned"] += 1;
        } else if (l.find("\"call\":\"ShowInterstitial\"") != std::string::npos) {
            row["ads.interstitials"] += 1;
        } else if (l.find("\"call\":\"LogCustomEvent\"") != std::string::npos && l.find("\"rvImpression\"") != std::string::npos) {
            // A screen logs an impression per control it offers; one screen shown is one offer.
            const nlohmann::json j = nlohmann::json::parse(l, nullptr, false);
            if (j.is_discarded()) continue;
            // A screen is identified by its frame and, if given, its location. A line without a
            // frame still gets a key, the text null.
            std::string where = j.value("frame", nlohmann::json()).dump();
            if (auto p = j.find("params"); p != j.end() && p->is_object()) where += p->value("location", std::string());
            if (where != lastOffer) row["ads.offered"] += 1;
            lastOffer = where;
        }
    }
}

} // namespace

// One game, played in this process from a fresh start with its save in memory.
Run playOne(std::uint64_t seed, const Setup& setup) {
    Run run;
    run.seed = seed;
    // The overrides go in before the runner is made, so the game is already built with them.
    applyTunables(setup.sets);
    GameRunner runner(GameRunner::Options::seeded(seed, {}, setup.ads));
    if (!runner.ok()) {
        run.error = "the game could not start";
        return run;
    }
    ServiceTranscript& transcript = Services::transcript();
    // Lines must be kept for addAdCalls to have something to read. Clearing before boot means that
    // the calls made during boot belong to the first visit.
    transcript.setKeepLines(true);
    transcript.clear();
    runner.boot();
    AutoPlayer::Options options;
    options.levels = setup.levels;
    // Both ready and flaky let the player try advertisements; only none turns that off.
    options.watchAds = setup.ads != "none";
    AutoPlayer player(runner, options);

    // The row gathers figures over several visits and is closed by the first one that is not a VIP
    // visit. lastSeconds and done also live across visits, which is why they stand outside the
    // callback.
    std::map<std::string, double> row;
    double lastSeconds = 0;
    int done = 0;
    // Notes the level at which each unlock first holds. Every name is entered with -1 at the first
    // look, so an unlock never reached is still in the result. Once set, the level stays, even if
    // the unlock should stop holding: one first seen after the third level keeps 3.
    auto observe = [&] {
        for (const auto& [key, holds] : unlockStates()) {
            auto [it, fresh] = run.unlocks.emplace(key, -1);
            if (holds && it->second < 0) it->second = done;
            (void)fresh;
        }
    };
    run.ok = player.run([&](const AutoPlayer::Visit& v) {
        addReportLine(row, AutoPlayer::toJson(v));
        addAdCalls(row, transcript.lines());
        // Without this the next visit would count the same calls again.
        transcript.clear();
        // v.seconds runs on through the whole game, so the visit's share is the difference. A VIP
        // visit ending at 40 and a normal one ending at 100 add 40 and 60 to the same row, 100 in
        // all.
        row["seconds.level"] += v.seconds - lastSeconds;
        lastSeconds = v.seconds;
        // A VIP visit leaves the row open, so its figures go to the level that follows. If the run
        // ends before that level does, they are not stored.
        if (v.vip) return;
        // Counted before observe runs, so levels are numbered from 1.
        ++done;
        run.levels.push_back(std::move(row));
        // A moved-from map has no promised content, so it is cleared before the next level adds to
        // it.
        row.clear();
        observe();
    });
    // A run that stopped early keeps the levels it finished, next to the reason.
    if (!run.ok) run.error = player.error();
    return run;
}

namespace {

// The clock starts when the object is made, so it should be made right before the work. The owner
// sets total and tty, raises done and calls show.
struct ProgressBar {
    std::size_t total = 0;
    std::size_t done = 0;
    bool tty = false;
    int lastTenth = -1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();

    void show() {
        // The time left assumes the average speed so far: 20 of 100 runs in 10 s is 2 runs/s, so
        // the other 80 take 40 s, shown as 0:40. Before the first run is done the rate is 0 and
        // the time shows as 0:00 instead of dividing by zero.
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double rate = elapsed > 0 ? static_cast<double>(done) / elapsed : 0;
        const double left = rate > 0 ? static_cast<double>(total - done) / rate : 0;
        char eta[32];
        std::snprintf(eta, sizeof eta, "%d:%02d", static_cast<int>(left) / 60, static_cast<int>(left) % 60);
        if (tty) {
            const int width = 30;
            // Rounds down, so 7 of 20 runs fill 30 * 7 / 20 = 10 places and the bar is full only
            // at the end. No runs at all counts as full.
            const int filled = total ? static_cast<int>(width * done / total) : width;
            std::string bar(static_cast<std::size_t>(filled), '#');
            bar.append(static_cast<std::size_t>(width - filled), '.');
            std::fprintf(stderr, "\rbalance [%s] %zu/%zu runs, %.2f runs/s, %s left ", bar.c_str(), done, total, rate, eta);
            // The bar rewrites its own line, so the last one needs a newline to keep later output
            // off it.
            if (done == total) std::fputc('\n', stderr);
        } else {
            // Plain lines for logs: one per tenth of the runs.
            const int tenth = total ? static_cast<int>(10 * done / total) : 10;
            // The first call always prints, since lastTenth starts at -1. With 25 runs the next
            // line comes at the third, where 10 * 3 / 25 becomes 1.
            if (tenth == lastTenth) return;
            lastTenth = tenth;
            std::fprintf(stderr, "balance: %zu/%zu runs, %.2f runs/s, %s left\n", done, total, rate, eta);
        }
        std::fflush(stderr);
    }
};

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first pushes out the buffered text, so a disk that fills up at the last moment shows
    // in the stream's state below.
    out.close();
    return static_cast<bool>(out);
}

// False means that the file could not be opened. An empty file gives true and an empty text, so
// the caller has to judge the content.
bool readText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Expects a status from waitpid of a child that has ended. Status 3 is the child's own sign that
// its result could not be written, and status 0 appears here when the file could not be read
// afterwards.
std::string describeStatus(int status) {
    if (WIFSIGNALED(status)) return "the game's process ended by signal " + std::to_string(WTERMSIG(status));
    return "the game's process ended with status " + std::to_string(WEXITSTATUS(status)) + " before its result";
}

// Plays every seed, `jobs` processes at a time, and returns the runs sorted by seed.
std::vector<Run> playAll(const std::vector<std::uint64_t>& seeds, const Setup& setup, int jobs, const fs::path& scratch) {
    std::vector<Run> runs;
    // The children now playing, by process id. Its size is what holds the lab to the number of
    // jobs.
    std::map<pid_t, std::uint64_t> running;
    ProgressBar progress;
    progress.total = seeds.size();
    // The redrawn bar is only for a terminal; with CI set, or with stderr sent elsewhere, plain
    // lines are printed.
    progress.tty = isatty(STDERR_FILENO) && !std::getenv("CI");
    progress.show();
    // Each child writes a file named by its seed, 17.json for seed 17, so the seeds in the list
    // must be distinct or two children would share one.
    auto fileOf = [&](std::uint64_t seed) { return scratch / (std::to_string(seed) + ".json"); };
    std::size_t next = 0;
    // A fork copies unwritten output buffers, and text still in them could then come out twice.
    std::fflush(stdout);
    std::fflush(stderr);
    // Runs until no seed waits and no child plays. Each round first fills the free places, then
    // waits for one child to end.
    while (next < seeds.size() || !running.empty()) {
        while (next < seeds.size() && static_cast<int>(running.size()) < jobs) {
            const std::uint64_t seed = seeds[next++];
            const pid_t pid = fork();
            if (pid == 0) {
                // The child: quiet, one game, its result in a file, then gone without running
                // the parent's exit handlers.
                if (std::FILE* devnull = std::fopen("/dev/null", "w")) {
                    dup2(fileno(devnull), STDOUT_FILENO);
                    dup2(fileno(devnull), STDERR_FILENO);
                }
                // The child must not leave this branch other than by _exit, or it would go on with
                // the parent's loop and start games itself.
                const Run run = playOne(seed, setup);
                const bool written = writeText(fileOf(seed), toJson(run).dump());
                _exit(written ? 0 : 3);
            }
            // A failed fork costs only this seed: it becomes a failed run, and the next seed is
            // tried.
            if (pid < 0) {
                Run failed;
                failed.seed = seed;
                failed.error = "could not start a process for the game";
                runs.push_back(std::move(failed));
                ++progress.done;
                continue;
            }
            running.emplace(pid, seed);
        }
        // With at least one job, this happens only when the last seeds could not be started. There
        // is no child to wait for, and the loop condition then ends the loop.
        if (running.empty()) continue;
        int status = 0;
        // Takes whichever child ends first, so a long game does not hold up the others and results
        // arrive in no fixed order.
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) break;
        auto it = running.find(pid);
        // A child that playAll did not start is ignored.
        if (it == running.end()) continue;
        const std::uint64_t seed = it->second;
        running.erase(it);
        std::string text;
        Run run;
        run.seed = seed;
        // The file is opened only after a clean exit, so a half-written result of a crashed game
        // is never used.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && readText(fileOf(seed), text)) {
            const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            run = runFromJson(j);
            // The seed inside the file must match the one this process was given; otherwise the
            // figures are dropped and the run counts as failed.
            if (j.is_discarded() || run.seed != seed) {
                run = Run{};
                run.seed = seed;
                run.error = "the game's result could not be read";
            }
        } else {
            run.error = describeStatus(status);
        }
        std::error_code ec;
        // The form with an error code does not throw when a crashed child left no file.
        fs::remove(fileOf(seed), ec);
        runs.push_back(std::move(run));
        ++progress.done;
        progress.show();
    }
    // Restores seed order, so the written files do not depend on which game happened to finish
    // first.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seed < b.seed; });
    return runs;
}

// Writes one run per line. A dump without indent holds no line break, even inside strings, so
// merge can read the file line by line.
std::string runsText(const std::vector<Run>& runs) {
    std::string out;
    for (const auto& r : runs) out += toJson(r).dump() + "\n";
    return out;
}

// index.html, and each of its plots as plots/NAME.svg for pages of one's own.
bool writePage(const fs::path& dir, const std::vector<nlohmann::ordered_json>& summaries, const std::vector<std::string>& labels) {
    // Each write stands before its && ok, so one failure does not stop the others from being
    // tried. A plots folder that cannot be made shows up as failed plot writes.
    bool ok = writeText(dir / "index.html", page(summaries, labels));
    std::error_code ec;
    fs::create_directories(dir / "plots", ec);
    for (const auto& p : plots(summaries, labels)) ok = writeText(dir / "plots" / (p.name + ".svg"), p.svg) && ok;
    return ok;
}

// summary.json, index.html and runs.jsonl; false (with a line) when one cannot be written.
bool writeLab(const fs::path& dir, const Setup& setup, const std::vector<Run>& runs) {
    // The page is drawn from the same summary that goes to disk, so compare can later redraw it
    // from summary.json alone.
    const nlohmann::ordered_json summary = summarize(setup, runs);
    bool ok = writeText(dir / "runs.jsonl", runsText(runs));
    ok = writeText(dir / "summary.json", summary.dump(1) + "\n") && ok;
    ok = writePage(dir, {summary}, {"lab"}) && ok;
    if (!ok) std::fprintf(stderr, "tressel balance: cannot write the results into %s\n", dir.string().c_str());
    return ok;
}

bool makeDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists is no error, so a lab can write into it again. The second test
    // catches a path that is something other than a folder.
    if (ec || !fs::is_directory(dir)) {
        std::fprintf(stderr, "tressel balance: cannot make the folder %s\n", dir.string().c_str());
        return false;
    }
    return true;
}

bool readSummary(const fs::path& dir, nlohmann::ordered_json& out) {
    std::string text;
    if (!readText(dir / "summary.json", text)) {
        std::fprintf(stderr, "tressel balance: no summary.json in %s\n", dir.string().c_str());
        return false;
    }
    out = nlohmann::ordered_json::parse(text, nullptr, false);
    // Parsing is told not to throw, so broken text arrives as a discarded value. Having perLevel
    // is what marks the file as a lab's summary.
    if (out.is_discarded() || !out.is_object() || !out.contains("perLevel")) {
        std::fprintf(stderr, "tressel balance: %s/summary.json is not a lab's summary\n", dir.string().c_str());
        return false;
    }
    return true;
}

// Rebuilds the settings from a summary so that merge can compare shards. A missing field becomes 0
// or an empty text, not the default of Setup, so it does not pass for a lab played with ready.
Setup setupFrom(const nlohmann::ordered_json& summary) {
    Setup s;
    s.levels = summary.value("levels", 0);
    s.ads = summary.value("ads", std::string());
    if (auto it = summary.find("set"); it != summary.end() && it->is_object())
        for (const auto& [k, v] : it->items())
            if (v.is_string()) s.sets[k] = v.get<std::string>();
    return s;
}

int merge(const std::vector<std::string_view>& dirs, const fs::path& out) {
    if (dirs.empty()) return usageError("merge needs the folders of the shards");
    std::optional<Setup> setup;
    // Keyed by seed, which both removes doubles and puts the runs in the order summarize expects.
    std::map<std::uint64_t, Run> bySeed;
    for (auto d : dirs) {
        nlohmann::ordered_json summary;
        if (!readSummary(fs::path(d), summary)) return 1;
        const Setup s = setupFrom(summary);
        // Runs under different settings would blur each other's percentiles, so all folders must
        // agree with the one before. Nothing has been written yet when this returns.
        if (setup && (s.levels != setup->levels || s.ads != setup->ads || s.sets != setup->sets)) {
            std::fprintf(stderr, "tressel balance: %s was played with other levels, advertising or tunables\n",
                         std::string(d).c_str());
            return 1;
        }
        setup = s;
        std::ifstream in(fs::path(d) / "runs.jsonl");
        if (!in) {
            std::fprintf(stderr, "tressel balance: no runs.jsonl in %s\n", std::string(d).c_str());
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) {
                std::fprintf(stderr, "tressel balance: a line of %s/runs.jsonl does not read\n", std::string(d).c_str());
                return 1;
            }
            Run r = runFromJson(j);
            // The same seed twice (a shard run again) is one run.
            bySeed[r.seed] = std::move(r);
        }
    }
    std::vector<Run> runs;
    for (auto& [seed, r] : bySeed) runs.push_back(std::move(r));
    // setup is set here: there is at least one folder, and each one that gets through the loop
    // fills it.
    if (!makeDir(out) || !writeLab(out, *setup, runs)) return 1;
    // The files are written even when some runs failed, and only the exit code tells of it.
    const bool allOk = std::all_of(runs.begin(), runs.end(), [](const Run& r) { return r.ok; });
    std::printf("balance: merged %zu runs into %s\n", runs.size(), out.string().c_str());
    return allOk ? 0 : 1;
}

std::string labelOf(const fs::path& dir, const nlohmann::ordered_json& summary) {
    // A path ending in a slash has an empty filename, so the name is taken from its parent: out/a/
    // gives a. A full label reads like "a (ads none, NAME=2)".
    std::string label = dir.filename().empty() ? dir.parent_path().filename().string() : dir.filename().string();
    label += " (ads " + summary.value("ads", std::string("?"));
    if (auto it = summary.find("set"); it != summary.end() && it->is_object())
        for (const auto& [k, v] : it->items()) label += ", " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
    return label + ")";
}

int compare(const std::vector<std::string_view>& dirs, const fs::path& out) {
    if (dirs.size() != 2) return usageError("compare needs two lab folders");
    std::vector<nlohmann::ordered_json> summaries(2);
    std::vector<std::string> labels;
    // The order of the folders is kept, so the first one gets the first colour and the first
    // legend line.
    for (std::size_t i = 0; i < 2; ++i) {
        if (!readSummary(fs::path(dirs[i]), summaries[i])) return 1;
        labels.push_back(labelOf(fs::path(dirs[i]), summaries[i]));
    }
    if (!makeDir(out)) return 1;
    if (!writePage(out, summaries, labels)) {
        std::fprintf(stderr, "tressel balance: cannot write %s\n", (out / "index.html").string().c_str());
        return 1;
    }
    std::printf("balance: %s against %s in %s\n", labels[0].c_str(), labels[1].c_str(), (out / "index.html").string().c_str());
    return 0;
}

} // namespace

int command(const std::vector<std::string_view>& args) {
    Setup setup;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> seedRange;
    // hardware_concurrency may return 0 when the count is unknown, and one job is the least that
    // makes progress.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int shardK = 1, shardN = 1;
    std::string out;
    std::vector<std::string_view> words;
    bool listTunablesAsked = false;
    bool levelsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Takes the next word and moves i past it, so the loop does not see it again. At the end
        // of the line it gives an empty text, which the checks of the options below refuse.
        auto value = [&]() -> std::string_view { return i + 1 < args.size() ? args[++i] : std::string_view(); };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--list-tunables") {
            listTunablesAsked = true;
        } else if (a == "--seeds") {
            const std::string_view v = value();
            const auto dash = v.find('-');
            std::uint64_t lo = 0, hi = 0;
            // Without a dash the whole text is one seed; with one, both sides must be numbers. So
            // 7 means 7-7, while 3- and -5 fail on their empty side.
            if (dash == std::string_view::npos ? !parseNumber(v, lo) : !parseNumber(v.substr(0, dash), lo) || !parseNumber(v.substr(dash + 1), hi))
                return usageError("--seeds takes A-B (or one seed)");
            if (dash == std::string_view::npos) hi = lo;
            // hi < lo is tested first because the unsigned difference would wrap. The range holds
            // hi - lo + 1 seeds, so a difference of 9,999,999 is the largest allowed.
            if (hi < lo || hi - lo >= 10'000'000) return usageError("--seeds takes A-B with A <= B, at most ten million seeds");
            seedRange = {lo, hi};
        } else if (a == "--levels") {
            if (!parseNumber(value(), setup.levels) || setup.levels < 1 || setup.levels > 100000)
                return usageError("--levels needs a whole number from 1 to 100000");
            levelsGiven = true;
        } else if (a == "--ads") {
            setup.ads = std::string(value());
            if (setup.ads != "ready" && setup.ads != "none" && setup.ads != "flaky") return usageError("--ads takes ready, none or flaky");
        } else if (a == "--jobs") {
            if (!parseNumber(value(), jobs) || jobs < 1 || jobs > 1024) return usageError("--jobs needs a whole number from 1 to 1024");
        } else if (a == "--set") {
            // One or more NAME=VALUE words.
            bool any = false;
            // Stops at the first word without an equals sign or with a leading --, and leaves it
            // to the outer loop: --set A=1 B=2 --jobs 4 takes two pairs.
            while (i + 1 < args.size() && args[i + 1].find('=') != std::string_view::npos && args[i + 1].substr(0, 2) != "--") {
                const std::string_view kv = args[++i];
                // Splits at the first equals sign, so the value may hold more of them. A name
                // given twice keeps its last value.
                const auto eq = kv.find('=');
                const std::string_view name = kv.substr(0, eq), v = kv.substr(eq + 1);
                // checkTunable answers with the problem as text, and an empty text means the pair
                // is accepted.
                if (std::string problem = checkTunable(name, v); !problem.empty()) return usageError(problem);
                setup.sets[std::string(name)] = std::string(v);
                any = true;
            }
            if (!any) return usageError("--set needs NAME=VALUE");
        } else if (a == "--shard") {
            const std::string_view v = value();
            const auto slash = v.find('/');
            if (slash == std::string_view::npos || !parseNumber(v.substr(0, slash), shardK) || !parseNumber(v.substr(slash + 1), shardN) ||
                shardN < 1 || shardK < 1 || shardK > shardN)
                return usageError("--shard takes K/N with K from 1 to N");
        } else if (a == "--out") {
            out = std::string(value());
            if (out.empty()) return usageError("--out needs a folder");
        } else if (!a.empty() && a[0] == '-') {
            return usageError("unknown option " + std::string(a));
        } else {
            words.push_back(a);
        }
    }
    // Decided only after all words are read, so the order of the options does not matter.
    if (listTunablesAsked) {
        if (!words.empty() || seedRange) return usageError("--list-tunables goes alone");
        std::fputs(listTunables().c_str(), stdout);
        return 0;
    }
    if (!words.empty() && (words[0] == "merge" || words[0] == "compare")) {
        if (out.empty()) return usageError(std::string(words[0]) + " needs --out DIR");
        if (seedRange || levelsGiven || !setup.sets.empty()) return usageError(std::string(words[0]) + " takes folders and --out only");
        const std::vector<std::string_view> dirs(words.begin() + 1, words.end());
        return words[0] == "merge" ? merge(dirs, out) : compare(dirs, out);
    }
    if (!words.empty()) return usageError("unknown word " + std::string(words[0]));
    if (!seedRange) return usageError("balance needs --seeds A-B");
    if (!levelsGiven) return usageError("balance needs --levels N");
    if (out.empty()) return usageError("balance needs --out DIR");

    std::vector<std::uint64_t> seeds;
    // The end is tested inside the loop: with the largest 64-bit number as the last seed, a
    // condition s <= last would never turn false.
    for (std::uint64_t s = seedRange->first;; ++s) {
        // Counts from the start of the range, so each seed belongs to exactly one shard. For seeds
        // 10-15 and shard 2/3 the offsets 1 and 4 match, which gives seeds 11 and 14. All shards
        // must be given the same range.
        if ((s - seedRange->first) % static_cast<std::uint64_t>(shardN) == static_cast<std::uint64_t>(shardK - 1)) seeds.push_back(s);
        if (s == seedRange->second) break;
    }
    const fs::path dir(out);
    if (!makeDir(dir)) return 1;
    // The process id keeps two labs that write into the same folder out of each other's scratch
    // files.
    const fs::path scratch = dir / (".runs-" + std::to_string(getpid()));
    if (!makeDir(scratch)) return 1;
    const auto start = std::chrono::steady_clock::now();
    const std::vector<Run> runs = playAll(seeds, setup, jobs, scratch);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    // Every result has been read into runs by now. A scratch folder that cannot be removed does
    // not fail the lab.
    fs::remove_all(scratch, ec);
    const bool written = writeLab(dir, setup, runs);
    std::size_t failed = 0;
    for (const auto& r : runs)
        if (!r.ok) {
            ++failed;
            std::fprintf(stderr, "tressel balance: seed %llu: %s\n", static_cast<unsigned long long>(r.seed), r.error.c_str());
        }
    // The temporary text behind the failed count lives until the end of this whole call, so its
    // c_str may be used as an argument here.
    std::printf("balance: %zu runs of %d levels in %.1f s (%.2f runs/s, %d jobs)%s; %s\n", runs.size(), setup.levels, seconds,
                seconds > 0 ? static_cast<double>(runs.size()) / seconds : 0.0, jobs,
                failed ? (", " + std::to_string(failed) + " failed").c_str() : "", (dir / "index.html").string().c_str());
    return written && failed == 0 ? 0 : 1;
}

} // namespace tressel::balance
