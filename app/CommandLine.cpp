// The command line both programs read: the same options, checks and messages, whichever
// program runs the command.
#include "CommandLine.h"

#include "BalanceLab.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "localization/LocalizationManager.h"
#include "platform/Locale.h"
#include "play/Monkey.h"
#include "play/InputRecording.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SimulatedServices.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace tressel {

namespace {

// Reads all options in one pass, then picks the command and refuses options that do not belong to
// it. Commands that need a window go through the WindowCommands pointer; when it is null, the
// process is replaced by the window program, which gets the same arguments. Autoplay is the
// command carried out at the end of runCommandLine: it opens its output files before the game
// boots, plays, then closes them and checks that the save was written. Exit code 2 means the
// command could not start as asked, 1 that something failed in carrying it out.
const char* kUsage =
    "usage: tressel [options] <command>\n"
    "\n"
    "commands:\n"
    "  autoplay --levels N   play N levels from the saved progress on, headless, with the\n"
    "                        VIP customers who come in between; one line per customer visit\n"
    "  autoplay --frames N   start the game headless and run N frames\n"
    "  save dump             print every stored key and value as one JSON object\n"
    "  monkey --frames N     random taps, drags and back keys for N frames, checking after each\n"
    "                        frame what must always hold; on a violation prints the seed, the\n"
    "                        frame and the invariant, keeps the input so far and exits 1. Plays\n"
    "                        on a fresh save of its own unless --save is given\n"
    "  play                  the game in a window: the mouse is the finger, Escape the back key\n"
    "  play --replay PATH    watch a recorded game in the window\n"
    "  replay PATH           play a recorded game back headless (seed, locale, advertising and\n"
    "                        the starting save come from the recording; the save is kept in\n"
    "                        memory unless --save names a new file)\n"
    "  screenshot --frame N [--replay PATH] OUT.png\n"
    "                        draw frame N offscreen into a PNG file\n"
    "  balance ...           many seeded autoplays gathered per level and drawn (see\n"
    "                        tressel balance --help)\n"
    "  check-frames --replay PATH [--where OUT]\n"
    "                        look at every frame of a recorded game for texts over each other,\n"
    "                        texts larger than their box or out of the screen and usable\n"
    "                        controls with neither label nor icon; exits 1 on any. --where\n"
    "                        writes a line each time where the game is changes\n"
    "\n"
    "options:\n"
    "  --seed N                 seed of the game's random source (default 1)\n"
    "  --save PATH              the save file (default $XDG_DATA_HOME/tressel/save.db,\n"
    "                           else ~/.local/share/tressel/save.db)\n"
    "  --ads ready|none|flaky   advertising of the simulated services kit (default ready)\n"
    "  --events PATH            write every call made on the services kit, one JSON object a line\n"
    "  --report PATH            autoplay --levels: one JSON object a line per customer visit, with\n"
    "                           how each phase was played and how it ended, the stars, the coins\n"
    "                           earned by source (score, ad, tips, other) and the coins spent\n"
    "  --input-log PATH         monkey: write its input there as a recorded game (see replay)\n"
    "                           (default: kept only on a violation, as tressel-monkey-SEED.jsonl)\n"
    "  --record PATH            autoplay, play: write the game's input as it is played, one JSON\n"
    "                           object a line, for replay\n"
    "  --scale F                play: the window's size against 540x960 (default 1)\n"
    "  --capture DIR            play: every tenth frame as a PNG file in DIR, with a line in\n"
    "                           DIR/frames.txt saying where the game is and what can be pressed\n"
    "  --lang NAME              the device locale, such as pt_BR or ja (default: from LC_ALL,\n"
    "                           LC_MESSAGES or LANG)\n"
    "  --background-every K     every K seconds of game time, go to the background ...\n"
    "  --background-seconds S   ... for S seconds of real time (focus, pause, resume);\n"
    "                           game time stands still there, real time passes\n"
    "  --verbose                also print informational log lines\n"
    "  --help                   this text\n"
    "\n"
    "Runs at a fixed 1/60 s step; the same seed and input give the same run, byte for byte.\n";

// Succeeds when the whole text is one number, so "10x" fails. An empty text fails as well, which
// is how an option at the end of the line without its value is noticed.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Returns the exit code, so a caller can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "tressel: %s\n(see tressel --help)\n", message.c_str());
    return 2;
}

int saveDump(const std::string& path) {
    // Looking changes nothing: read-only, never created, renamed or mended.
    SqliteKeyValueStore store(path, SqliteKeyValueStore::Access::ReadOnly);
    if (!store.readable()) {
        std::fprintf(stderr, "tressel: cannot read the save file %s: %s\n", path.c_str(), store.problem().c_str());
        return 1;
    }
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // Each value is visited in its stored type, so numbers come out as JSON numbers and not as
    // quoted text.
    for (const auto& entry : store.all())
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    // Bytes that are not valid UTF-8 are replaced; the default handler would throw on them and
    // print nothing.
    std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    return 0;
}

// The monkey's own save and input log live in a fresh temporary folder, gone after a clean run,
// so it never plays on the player's save.
int monkey(GameRunner::Options options, long long frames, bool saveGiven, std::string inputLog, const std::string& eventsPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // mkdtemp writes the folder's final name over the six X characters, so this must be a string
    // that can be changed.
    std::string scratch = (fs::temp_directory_path(ec) / "tressel-monkey-XXXXXX").string();
    if (ec || !mkdtemp(scratch.data())) return fail("cannot make a temporary folder for the monkey");
    // Removes the folder on every way out of the function. It is declared before the Monkey and so
    // destroyed after it, when the files inside are no longer in use. The error code overload
    // keeps the destructor from throwing.
    struct Cleanup {
        std::string dir;
        ~Cleanup() {
            std::error_code e;
            fs::remove_all(dir, e);
        }
    } cleanup{scratch};
    if (!saveGiven) options.savePath = (fs::path(scratch) / "save.db").string();
    const bool logGiven = !inputLog.empty();
    // The input is logged even when no path was asked for, since a violation is known only after
    // the input that led to it.
    if (!logGiven) inputLog = (fs::path(scratch) / "input.jsonl").string();
    // A fixed language keeps the run from depending on the locale of the machine it runs on.
    if (options.lang.empty()) options.lang = "en";

    ServiceTranscript& transcript = Services::transcript();
    transcript.setKeepLines(false);
    if (!eventsPath.empty() && !transcript.streamTo(eventsPath)) return fail("cannot write the events to " + eventsPath);
    // Game and monkey get the same seed, so the one seed printed at the end stands for both.
    Monkey monkey(options, {options.seed, inputLog});
    if (!monkey.runner().ok()) return 2;
    if (!monkey.inputLogOk()) return fail("cannot write the input log to " + inputLog);
    const auto violation = monkey.run(frames);
    // Whole, with its end line, before it is kept or shown.
    const bool logOk = monkey.finishInputLog();
    const bool eventsOk = transcript.closeStream();
    if (!violation) {
        std::printf("monkey: seed %llu: %lld frames, %lld taps, %lld back keys, %lld trips to the background, %lld levels, "
                    "%lld restarts; every invariant held; now %s\n",
                    static_cast<unsigned long long>(options.seed), static_cast<long long>(monkey.framesRun()),
                    static_cast<long long>(monkey.taps()), static_cast<long long>(monkey.backKeys()),
                    static_cast<long long>(monkey.backgroundTrips()), static_cast<long long>(monkey.levelsCompleted()),
                    static_cast<long long>(monkey.restarts()), monkey.runner().describe().c_str());
        // A run without a violation still exits 1 when the input log or the events could not be
        // written completely.
        return logOk && eventsOk ? 0 : 1;
    }
    std::string kept = inputLog;
    if (!logGiven) {
        // Goes to the current folder, because the scratch folder is deleted on return. Seed 7
        // gives tressel-monkey-7.jsonl, replacing one left by an earlier run with that seed.
        kept = "tressel-monkey-" + std::to_string(options.seed) + ".jsonl";
        fs::copy_file(inputLog, kept, fs::copy_options::overwrite_existing, ec);
        // A failed copy must not hide the violation, so the reason is printed where the path would
        // be.
        if (ec) kept = "(lost: " + ec.message() + ")";
    }
    std::printf("monkey: violation: seed %llu frame %lld invariant %s: %s\n", static_cast<unsigned long long>(options.seed),
                static_cast<long long>(violation->frame), violation->invariant.c_str(), violation->detail.c_str());
    std::printf("monkey: the input so far is in %s%s\n", kept.c_str(), logOk ? "" : " (incomplete: a write failed)");
    return 1;
}

// A locale without a translation is played in English; say so, whether the locale was given or
// came from the environment (one that names no language, such as C, is English by intent).
void sayWhenEnglish(const std::string& lang) {
    const LocaleInfo locale = lang.empty() ? Locale::getDefault() : Locale::parse(lang);
    // Applies to the environment alone; a locale given by hand that names no language is still
    // looked up below.
    if (lang.empty() && locale.language.empty()) return;
    if (LocalizationManager::TranslationForLocale(locale)) return;
    const std::string name = !lang.empty()         ? lang
                             : locale.country.empty() ? locale.language
                                                      : locale.language + "_" + locale.country;
    // Goes to stderr, so the results on stdout stay the same with or without the notice.
    std::fprintf(stderr, "tressel: no translation for the locale '%s'; the game is in English\n", name.c_str());
}

// tressel-window sits beside this program; it is started in this process, with the same
// arguments, so its exit code, its output and its process id are the command's own.
int handOver(std::string_view verb, char** argv) {
    std::error_code ec;
    // Follows the link to the running executable, so the window program is found beside it even
    // when this one was started through PATH or a symbolic link.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string window = (self.parent_path() / kWindowProgram).string();
    if (!ec) {
        // execv discards the process's memory along with any unwritten stdio buffers, so they are
        // flushed first.
        std::fflush(nullptr);
        execv(window.c_str(), argv);
        // Reached only when execv failed, since on success it does not return; errno holds the
        // reason.
        ec.assign(errno, std::generic_category());
    }
    // A string_view need not end in a null character, so its length is passed along with it.
    std::fprintf(stderr, "tressel: %.*s runs in %s, which cannot be started: %s\n", static_cast<int>(verb.size()),
                 verb.data(), window.c_str(), ec.message().c_str());
    return 1;
}

} // namespace

// Checks come before any handover to the window program, so a wrong command line is refused here.
// The window program is given the same argv and goes through the same checks again.
int runCommandLine(int argc, char** argv, const WindowCommands* window) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // The lab has options of its own that the loop below would reject, so it is recognised as the
    // first argument and gets the rest unread.
    if (!args.empty() && args[0] == "balance") return balance::command({args.begin() + 1, args.end()});
    GameRunner::Options options;
    options.ads = "ready";
    // -1 stands for "not given" here and for levels and shotFrame. Their options accept 0 or more,
    // so 0 remains a real request.
    long long frames = -1;
    long long levels = -1;
    std::string eventsPath;
    std::string reportPath;
    std::string inputLogPath;
    // Collects the words that are not options, in order, so options may stand before, between or
    // after them.
    std::vector<std::string_view> command;
    // Needs a flag because 0 seconds is a valid value and cannot mean "not given".
    bool backgroundSecondsGiven = false;
    std::string recordPath;
    std::string replayPath;
    // runGiven marks the options whose values a recording brings itself: seed, advertising, locale
    // and background trips.
    bool saveGiven = false, runGiven = false;
    long long shotFrame = -1;
    double scale = 1.0;
    std::string captureDir;
    std::string wherePath;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Moves i on, so the next argument is used up whatever it looks like: in "--levels -1" the
        // -1 reaches the range check instead of being taken for an option. At the end of the line
        // the result is empty, which the options refuse.
        auto value = [&]() -> std::string_view { return i + 1 < args.size() ? args[++i] : std::string_view(); };
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--seed") {
            if (!parseNumber(value(), options.seed)) return fail("--seed needs a whole number");
            runGiven = true;
        } else if (a == "--save") {
            options.savePath = std::string(value());
            if (options.savePath.empty()) return fail("--save needs a path");
            saveGiven = true;
        } else if (a == "--frames") {
            if (!parseNumber(value(), frames) || frames < 0) return fail("--frames needs a whole number of 0 or more");
        } else if (a == "--levels") {
            // The upper limit is there because the number is narrowed to int for the AutoPlayer.
            if (!parseNumber(value(), levels) || levels < 0 || levels > INT_MAX)
                return fail("--levels needs a whole number from 0 to " + std::to_string(INT_MAX));
        } else if (a == "--ads") {
            options.ads = std::string(value());
            if (!SimulatedServices::policyFromName(options.ads)) return fail("--ads takes ready, none or flaky");
            runGiven = true;
        } else if (a == "--events") {
            eventsPath = std::string(value());
            if (eventsPath.empty()) return fail("--events needs a path");
        } else if (a == "--report") {
            reportPath = std::string(value());
            if (reportPath.empty()) return fail("--report needs a path");
        } else if (a == "--input-log") {
            inputLogPath = std::string(value());
            if (inputLogPath.empty()) return fail("--input-log needs a path");
        } else if (a == "--lang") {
            options.lang = std::string(value());
            if (options.lang.empty()) return fail("--lang needs a locale name");
            runGiven = true;
        } else if (a == "--background-every") {
            // from_chars also reads "nan" and "inf". The negated comparison refuses the first and
            // isfinite the second.
            if (!parseNumber(value(), options.backgroundEvery) || !(options.backgroundEvery > 0) ||
                !std::isfinite(options.backgroundEvery))
                return fail("--background-every needs a number of seconds above 0");
            runGiven = true;
        } else if (a == "--background-seconds") {
            if (!parseNumber(value(), options.backgroundSeconds) || !(options.backgroundSeconds >= 0) ||
                !std::isfinite(options.backgroundSeconds))
                return fail("--background-seconds needs a number of seconds of 0 or more");
            backgroundSecondsGiven = true;
            runGiven = true;
        } else if (a == "--record") {
            recordPath = std::string(value());
            if (recordPath.empty()) return fail("--record needs a path");
        } else if (a == "--replay") {
            replayPath = std::string(value());
            if (replayPath.empty()) return fail("--replay needs a path");
        } else if (a == "--frame") {
            if (!parseNumber(value(), shotFrame) || shotFrame < 0) return fail("--frame needs a whole number of 0 or more");
        } else if (a == "--where") {
            wherePath = std::string(value());
            if (wherePath.empty()) return fail("--where needs a path");
        } else if (a == "--capture") {
            captureDir = std::string(value());
            if (captureDir.empty()) return fail("--capture needs a folder");
        } else if (a == "--scale") {
            // The negated range also refuses NaN, for which both comparisons are false.
            if (!parseNumber(value(), scale) || !(scale >= 0.25 && scale <= 4)) return fail("--scale needs a number from 0.25 to 4");
        } else if (a == "--verbose") {
            Log::setVerbose(true);
        } else if (!a.empty() && a[0] == '-') {
            // A lone "-" ends up here too; it is not taken as a name for standard input or output.
            return fail("unknown option " + std::string(a));
        } else {
            command.push_back(a);
        }
    }
    // Handled before the general rules because the monkey treats an empty save path as a wish for
    // a fresh save, and further down an empty path is filled with the player's default one.
    if (command.size() == 1 && command[0] == "monkey") {
        if (frames < 0 || levels >= 0) return fail("monkey needs --frames N");
        if (!recordPath.empty()) return fail("the monkey records its input with --input-log");
        if (!reportPath.empty()) return fail("--report goes with autoplay --levels N");
        return monkey(options, frames, !options.savePath.empty(), inputLogPath, eventsPath);
    }
    // From here on an option that the chosen command would not use is refused, not silently
    // ignored.
    if (!inputLogPath.empty()) return fail("--input-log goes with monkey");
    const std::string_view verb = command.empty() ? std::string_view() : command[0];
    if (verb == "replay" || ((verb == "screenshot" || verb == "play" || verb == "check-frames") && !replayPath.empty())) {
        // A recording brings its own start: a different seed, locale or advertising would not replay it.
        if (runGiven)
            return fail("a recorded game brings its own seed, locale, advertising and trips to the background");
        if (!recordPath.empty()) return fail("--record does not go with a replay");
    }
    if (verb == "replay") {
        if (command.size() != 2) return fail("replay needs the path of a recording");
        if (!replayPath.empty() || shotFrame >= 0) return fail("replay takes the recording as its argument");
        // An empty save path tells replay that none was given; the default path is never put in
        // its place.
        return replayCommand({std::string(command[1]), saveGiven ? options.savePath : std::string(), eventsPath});
    }
    if (verb == "screenshot") {
        if (command.size() != 2) return fail("screenshot needs the path of the PNG file to write");
        if (shotFrame < 0) return fail("screenshot needs --frame N");
        if (saveGiven && !replayPath.empty()) return fail("a replay starts from its own save; --save goes without --replay");
        // Without --save the path stays empty here, so the default save file is not named for a
        // screenshot.
        options.savePath = saveGiven ? options.savePath : std::string();
        if (!window) return handOver(verb, argv);
        return window->screenshot({std::string(command[1]), replayPath, options, shotFrame});
    }
    if (shotFrame >= 0) return fail("--frame goes with screenshot");
    if (!wherePath.empty() && verb != "check-frames") return fail("--where goes with check-frames");
    if (verb == "check-frames") {
        if (command.size() != 1) return fail("check-frames takes no arguments");
        if (replayPath.empty()) return fail("check-frames needs --replay PATH");
        if (saveGiven) return fail("a replay starts from its own save; --save goes without --replay");
        if (!window) return handOver(verb, argv);
        return window->checkFrames(replayPath, wherePath);
    }
    if (verb == "play") {
        if (command.size() != 1) return fail("play takes no arguments");
        if (!replayPath.empty() && saveGiven) return fail("a replay starts from its own save; --save goes without --replay");
        // Before anything is said, or it would be said twice.
        if (!window) return handOver(verb, argv);
        // Skipped for a replay, which takes its locale from the recording and not from this
        // command line.
        if (replayPath.empty()) sayWhenEnglish(options.lang);
        // A replay keeps its empty path, as it starts from the save in the recording.
        if (options.savePath.empty() && replayPath.empty()) options.savePath = SqliteKeyValueStore::defaultPath();
        return window->play({options, replayPath, recordPath, eventsPath, scale, captureDir});
    }
    if (!captureDir.empty()) return fail("--capture goes with play");
    if (!replayPath.empty()) return fail("--replay goes with play, screenshot or check-frames");
    // Only save dump and autoplay are left by now, and both work on the player's save unless
    // another is named.
    if (options.savePath.empty()) options.savePath = SqliteKeyValueStore::defaultPath();

    if (command.size() == 2 && command[0] == "save" && command[1] == "dump") return saveDump(options.savePath);
    if (command.size() != 1 || command[0] != "autoplay") {
        if (command.empty()) {
            // Without a command the whole usage goes to stderr with exit code 2, while --help
            // prints it to stdout and exits 0.
            std::fputs(kUsage, stderr);
            return 2;
        }
        return fail("unknown command");
    }
    // Two equal answers mean that both or neither were given, and exactly one is needed.
    if ((frames < 0) == (levels < 0)) return fail("autoplay needs either --levels N or --frames N");
    // --background-every accepts only numbers above 0, so a positive value shows that it was
    // given. One option without the other is refused either way round.
    if ((options.backgroundEvery > 0) != backgroundSecondsGiven)
        return fail("--background-every and --background-seconds go together");

    if (!reportPath.empty() && levels < 0) return fail("--report goes with autoplay --levels N");
    // Found out before playing, not after the whole run.
    VisitReportFile report;
    if (!reportPath.empty() && !report.open(reportPath)) return fail("cannot write the report to " + reportPath);

    if (!eventsPath.empty()) {
        // Found out now, not after the whole run.
        std::ofstream probe(eventsPath, std::ios::binary | std::ios::app);
        // Append mode creates a missing file but does not empty an existing one. The probe closes
        // at the end of this block, before the transcript opens the same path.
        if (!probe) return fail("cannot write the --events file " + eventsPath);
    }
    sayWhenEnglish(options.lang);

    GameRunner runner(options);
    if (!runner.ok()) return 2;
    // Written as the run goes, or nowhere: a long run keeps none of it in memory.
    ServiceTranscript& transcript = Services::transcript();
    transcript.setKeepLines(false);
    if (!eventsPath.empty() && !transcript.streamTo(eventsPath)) return fail("cannot write the events to " + eventsPath);
    InputRecorder recorder;
    // Attached before boot, so the recording covers the game from its start. A path that cannot be
    // written ends the command before anything is played.
    if (!recordPath.empty() && !recorder.attach(runner, recordPath, options.ads))
        return fail("cannot write the recording to " + recordPath);
    runner.boot();
    // Collects failures from here to the end. The later steps set 1 only while it is still 0 and
    // never clear it, so closing the files cleanly does not hide a game that stopped early.
    int rc = 0;
    if (frames >= 0) {
        runner.run(frames);
        std::printf("%s\n", runner.describe().c_str());
    } else {
        AutoPlayer::Options play;
        // The cast loses nothing, as --levels was limited to INT_MAX.
        play.levels = static_cast<int>(levels);
        // Under the policy "none" the player is told not to go for advertisements.
        play.watchAds = options.ads != "none";
        AutoPlayer player(runner, play);
        // Called per visit while the game is running. Each line is flushed, so a reader on a pipe
        // can follow along and what was played stays visible if the run is cut short.
        const bool done = player.run([&report](const AutoPlayer::Visit& v) {
            std::printf("%s\n", AutoPlayer::describe(v).c_str());
            std::fflush(stdout);
            report.write(AutoPlayer::toJson(v));
        });
        // Does not return here: the recording, report, events and save below still have to be
        // finished for the part that was played.
        if (!done) {
            std::fprintf(stderr, "tressel: autoplay stopped: %s\n", player.error().c_str());
            rc = 1;
        }
        // Levels are the visits that were not VIP: 12 visits with 2 VIP among them print as 10
        // levels.
        std::printf("done: %d levels in %d visits (%d VIP); now %s\n", player.visitCount() - player.vipVisitCount(),
                    player.visitCount(), player.vipVisitCount(), runner.describe().c_str());
    }
    // finish is called only while a recording is going on, so runs without --record pass by. Its
    // result shows whether the file is complete.
    if (recorder.recording() && !recorder.finish()) {
        std::fprintf(stderr, "tressel: the recording %s is incomplete (a write failed)\n", recordPath.c_str());
        rc = rc ? rc : 1;
    }
    if (!reportPath.empty() && !report.close()) {
        std::fprintf(stderr, "tressel: the report %s is incomplete (a write failed)\n", reportPath.c_str());
        rc = rc ? rc : 1;
    }
    if (options.backgroundEvery > 0)
        std::printf("background: %d trips of %g s real time\n", runner.backgroundTrips(), options.backgroundSeconds);
    // A failed events file prints no message at this point and shows in the exit code.
    if (!transcript.closeStream()) rc = rc ? rc : 1;
    // What the player would lose: say it in one line and fail the run.
    runner.store().commit();
    // Read after the last commit, so the keys still pending are those that did not reach the file.
    const KeyValueStore::WriteStatus saved = runner.store().writeStatus();
    if (saved.pendingKeys != 0) {
        // A read-only store gets a plain reason. Otherwise the last error is named with all
        // attempts: 2 failed and 3 deferred commits read "tried 5 times".
        const std::string why = saved.readOnly ? std::string("read-only")
                                               : saved.lastError + "; tried " +
                                                     std::to_string(saved.failedCommits + saved.deferredCommits) + " times";
        std::fprintf(stderr, "tressel: %zu changed values could not be saved to %s (%s); they are lost\n", saved.pendingKeys,
                     options.savePath.c_str(), why.c_str());
        rc = rc ? rc : 1;
    }
    return rc;
}

} // namespace tressel
