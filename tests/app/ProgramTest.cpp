// The program as a player or a build script runs it.
#include "TestFiles.h"
#include "progression/Config.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status is what pclose returns, not the exit code: exit code 2 arrives as 2 << 8, or 512.
// Compare it with 0 or take the code out with WEXITSTATUS; -1 stays when the command could not be
// started.
struct Outcome {
    int status = -1;
    std::string out;
};

// A shell command's status and output.
Outcome runCommand(const std::string& cmd) {
    Outcome r;
    // The pipe carries standard output alone; a command that wants its error output read as well
    // has to redirect it with 2>&1.
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // Closing waits for the command to end. The loop has read up to the end of the output by then,
    // so the command cannot be stuck on a full pipe.
    r.status = pclose(p);
    return r;
}

// env: variables for the program's environment ("LC_ALL=C"), or nothing.
Outcome run(const std::string& args, bool withErrors = false, const std::string& env = {}) {
    // The shell splits this line, so a path with a space must be quoted by the caller. Without
    // withErrors the messages are dropped, which lets tests compare or parse the output alone.
    return runCommand((env.empty() ? std::string() : "env " + env + " ") + std::string(TRESSEL_BINARY) + " " + args +
                      (withErrors ? " 2>&1" : " 2>/dev/null"));
}

using tressel::testing::slurp;

struct Program : ::testing::Test {
    // Process id and test name together give each running test its own folder, so saves and
    // reports with the same short names do not meet.
    fs::path dir = fs::temp_directory_path() /
                   ("tressel-program-" + std::to_string(::getpid()) + "-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what a killed run with the same process id may have left; an old save would make
        // a run continue instead of starting anew.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const char* name) const { return (dir / name).string(); }
};

// The report accounts for every coin in the save, and each visit's own coins follow the scoring
// rule: 5 x the running level now starting + 60 for three stars (+ 55 for two), or the VIP reward.
void expectEveryCoinAccountedFor(const std::string& reportPath, const std::string& savePath) {
    std::istringstream lines(slurp(reportPath));
    std::string line;
    long long earned = 0, spent = 0;
    int vipGranted = 0, watched = 0, skipped = 0;
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_TRUE(v.is_object()) << line;
        const auto& c = v["coinsEarned"];
        ASSERT_TRUE(c.is_object()) << line;
        // The five sources together must make up all the income: a coin granted outside them would
        // show as a difference from the save's currency at the end.
        for (const char* source : {"score", "ad", "tips", "timedEvent", "other"}) {
            ASSERT_TRUE(c[source].is_number_integer()) << source << ": " << line;
            EXPECT_GE(c[source].get<int>(), 0) << line;
            earned += c[source].get<int>();
        }
        spent += v.value("coinsSpent", 0);
        const int level = v.value("level", 0); // running level of the customer
        const int score = c.value("score", 0);
        const int stars = v.value("scoringStars", -1);
        // The defaults of -1 are values no check below accepts, so a missing field fails instead
        // of passing as zero.
        const int credit = v.value("thirdStarCredit", -1);
        EXPECT_GE(credit, 0) << line;
        if (v.value("vip", false)) {
            // Granted one at a time from a fresh save: the k-th VIP level of pass m pays 8925 m + 85 k + 115.
            // The player lets some VIP customers go, and each of those uses up a VIP level too.
            EXPECT_EQ(stars, 0) << "no stars after a VIP level: " << line;
            // Solves the reward for k. At level 10 a score of 285 gives (285 - 115) / 85 = 2. The
            // division drops any remainder, so the next line computes the score back from k: 300
            // would also give 2, but 285 is not 300.
            const int k = (score - 8925 * ((level - 1) / 105) - 115) / 85;
            EXPECT_EQ(score, 8925 * ((level - 1) / 105) + 85 * k + 115) << line;
            EXPECT_GT(k, vipGranted) << "a later VIP level: " << line;
            vipGranted = k;
            (c.value("ad", 0) == 5 * score ? watched : skipped) += 1;
            // The star, score and tip rules below are for ordinary customers. A VIP visit counts
            // as watched when the advertisement paid exactly five times the reward.
            continue;
        }
        const int next = level + 1;        // the running level the scoring screen reads
        // Brings the running level back into the pass of 105: after level 104 comes 105, after
        // level 105 comes 106, which is level 1 of the next pass.
        const int nextInPass = (next - 1) % 105 + 1;
        bool coloured = false;
        for (const auto& ph : v["phases"]) coloured |= ph.value("phase", "") == "Coloring" && ph.value("played", false);
        // Three stars are certain while the level now starting is the first or second of its pass,
        // or when no colouring was played; otherwise the credit decides.
        if (nextInPass < 3 || !coloured) {
            EXPECT_EQ(stars, 3) << line;
        } else {
            EXPECT_EQ(stars, credit > 0 ? 3 : 2) << "the third star follows the credit: " << line;
        }
        ASSERT_TRUE(stars == 2 || stars == 3) << line;
        // After level 9 the level now starting is 10, so three stars pay 5 x 10 + 60 = 110 and two
        // pay 105.
        EXPECT_EQ(score, 5 * next + (stars == 3 ? 60 : 55)) << line;
        const int ad = c.value("ad", 0);
        const int tips = c.value("tips", 0);
        EXPECT_TRUE(tips == 0 || tips == 150) << line;
        // Two separate offers can pay here, one matching the score and one of 300. For a score of
        // 110 the possible sums are 0, 110, 300 and 410.
        EXPECT_TRUE(ad == 0 || ad == score || ad == 300 || ad == score + 300) << "the advertisements pay their fixed amounts: " << line;
        (ad > 0 ? watched : skipped) += 1;
    }
    // Both choices must turn up often enough, or the checks above would have tested only one side
    // of the rules.
    EXPECT_GT(watched, 10) << "some screens watched";
    EXPECT_GT(skipped, 10) << "others skipped";
    const Outcome dump = run("save dump --save " + savePath);
    ASSERT_EQ(dump.status, 0);
    // The progress entry is JSON kept as text inside the dump's JSON, so it takes a second parse
    // to reach its fields.
    const auto progress = nlohmann::json::parse(nlohmann::json::parse(dump.out, nullptr, false).value("progress", std::string()),
                                                nullptr, false);
    ASSERT_TRUE(progress.is_object()) << dump.out;
    // This balance holds only for a save that began with no coins and a report covering all the
    // visits played on it.
    EXPECT_EQ(progress.value("currency", -1), earned - spent);
}

TEST_F(Program, WithoutAdvertisementsNothingIsPaidForOne) {
    const Outcome none = run("autoplay --levels 6 --seed 1 --ads none --save " + at("n.db") + " --report " + at("n.jsonl") +
                             " --events " + at("n.events"));
    ASSERT_EQ(none.status, 0) << none.out;
    std::istringstream lines(slurp(at("n.jsonl")));
    std::string line;
    int visits = 0;
    while (std::getline(lines, line)) {
        ++visits;
        // A report line without the field reads as -1 and fails, so silence is not taken for
        // nothing paid.
        EXPECT_EQ(nlohmann::json::parse(line, nullptr, false)["coinsEarned"].value("ad", -1), 0) << line;
    }
    // At least six, not exactly: VIP customers add visits that do not count as levels.
    EXPECT_GE(visits, 6);
    EXPECT_EQ(slurp(at("n.events")).find("rvClicked"), std::string::npos) << "no watch control was ever tapped";
}


TEST_F(Program, SameSeedSameTranscriptUnderFlakyAds) {
    for (const char* n : {"a", "b"}) {
        // Each run gets a new save, since a second run on the same one would continue the game and
        // differ for that reason alone.
        const Outcome r = run("autoplay --frames 600 --ads flaky --seed 7 --save " + at(n) + ".db --events " + at(n) + ".jsonl");
        ASSERT_EQ(r.status, 0) << r.out;
    }
    const std::string a = slurp(at("a.jsonl"));
    // slurp gives an empty text for a file it cannot read, so without this two missing transcripts
    // would count as equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, slurp(at("b.jsonl")));
}

TEST_F(Program, PlaysPastTheWrapAndASecondRunContinues) {
    // The pass has 105 levels, so 110 go past its end and five levels into the next.
    const Outcome first = run("autoplay --levels 110 --ads ready --seed 1 --save " + at("s.db") + " --events " +
                              at("s.jsonl") + " --report " + at("r.jsonl"));
    ASSERT_EQ(first.status, 0) << first.out;
    expectEveryCoinAccountedFor(at("r.jsonl"), at("s.db"));
    const Outcome again =
        run("autoplay --levels 110 --ads ready --seed 1 --save " + at("t.db") + " --events " + at("t.jsonl"));
    // The two runs name different files, so the printed output has to be free of paths and of
    // anything else not set by the seed.
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(slurp(at("s.jsonl")), slurp(at("t.jsonl"))) << "the same seed gives the same transcript";
    EXPECT_NE(first.out.find("done: 110 levels"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("level 105 day 22"), std::string::npos);
    const Outcome dump = run("save dump --save " + at("s.db"));
    ASSERT_EQ(dump.status, 0);
    const auto saved = nlohmann::json::parse(dump.out, nullptr, false);
    ASSERT_TRUE(saved.is_object()) << dump.out;
    const auto progress = nlohmann::json::parse(saved.value("progress", std::string()), nullptr, false);
    ASSERT_TRUE(progress.is_object());
    // One wrap has happened, so the multiplier is 1, while currentLevel starts again within the
    // pass.
    EXPECT_EQ(progress.value("level_multiplier", -1), 1);
    const int level = progress.value("currentLevel", 0);
    // Starting at level 1 and finishing 110 leads to running level 111, and 111 - 105 = 6.
    EXPECT_EQ(level, 6) << "110 levels from level 1, wrapped after 105";

    const Outcome second = run("autoplay --levels 1 --ads ready --seed 1 --save " + at("s.db"));
    ASSERT_EQ(second.status, 0) << second.out;
    // The printed level is the running one: the second run opens at 105 + 6 = 111, which shows
    // that it took up the save and did not start over.
    EXPECT_NE(second.out.find("visit 1: level " + std::to_string(105 + level)), std::string::npos) << second.out;
}

TEST_F(Program, ReportHasOneLinePerVisitWithEveryPhaseInOrder) {
    const Outcome r = run("autoplay --levels 4 --seed 3 --save " + at("s.db") + " --report " + at("r.jsonl"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(slurp(at("r.jsonl")));
    std::string line;
    int visits = 0;
    // The other report tests reach phases by their place in this list, such as 0 for trimming and
    // 3 for combing, so a change of order affects them too.
    const char* order[] = {"Trimming", "Coloring", "Washing", "Combing", "Accessory", "HairExtension", "HairProps"};
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(v.is_object()) << line;
        // Counts the lines and checks the numbering in one step: visits are numbered from 1
        // without gaps, VIP visits included.
        EXPECT_EQ(v.value("visit", 0), ++visits);
        // All seven phases are listed whether played or not, so a customer who skips one still has
        // an entry for it.
        ASSERT_TRUE(v["phases"].is_array() && v["phases"].size() == 7) << line;
        for (int i = 0; i < 7; ++i) {
            const auto& ph = v["phases"][static_cast<std::size_t>(i)];
            EXPECT_EQ(ph.value("phase", ""), order[i]);
            // A played phase says how it ended; a passed one spent no time.
            if (ph.value("played", false))
                EXPECT_EQ(ph["finishedBy"], "input") << line;
            else
                EXPECT_TRUE(ph["finishedBy"].is_null()) << line;
        }
    }
    EXPECT_GE(visits, 4);
    EXPECT_NE(run("autoplay --levels 1 --save " + at("t.db") + " --report " + at("no/such/dir/r.jsonl")).status, 0)
        << "an unwritable report is refused before playing";
}

TEST_F(Program, ReportShowsColouringPaintedByDraggingWithItsInterstitials) {
    const Outcome r = run("autoplay --levels 12 --seed 3 --save " + at("s.db") + " --report " + at("r.jsonl") +
                          " --events " + at("e.jsonl"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(slurp(at("r.jsonl")));
    std::string line;
    int coloured = 0, interstitialsDue = 0;
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(v.is_object()) << line;
        EXPECT_TRUE(v["scoringStars"].is_number_integer()) << line;
        EXPECT_TRUE(v["thirdStarCredit"].is_number_integer()) << line;
        // The screens shown: the celebration and the scoring always, the tip jar at the end of a day.
        const auto& screens = v["rewardScreens"];
        ASSERT_TRUE(screens.is_array() && screens.size() >= 2) << line;
        EXPECT_EQ(screens[0], "Celebration") << line;
        EXPECT_EQ(screens[1], "Scoring") << line;
        const auto& colouring = v["phases"][1];
        ASSERT_EQ(colouring.value("phase", ""), "Coloring");
        if (!colouring.value("played", false)) continue;
        ++coloured;
        EXPECT_EQ(colouring["finishedBy"], "input") << line;
        EXPECT_GT(colouring.value("dragFrames", 0), 0) << line;
        ASSERT_TRUE(colouring["picks"].is_array() && !colouring["picks"].empty()) << line;
        // An interstitial is due after colouring for an ordinary customer from level 2 on; VIP
        // visits and the first level have none.
        if (!v.value("vip", false) && v.value("level", 0) >= 2) ++interstitialsDue;
    }
    EXPECT_GE(coloured, 10);
    std::istringstream events(slurp(at("e.jsonl")));
    int shown = 0;
    while (std::getline(events, line)) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        // The transcript holds every kind of service call, so both the call and its location must
        // match to count the ones after colouring.
        if (e.value("call", "") == "ShowInterstitial" && e.value("location", "") == "postColoring") ++shown;
    }
    // An exact match catches an interstitial shown where none is due as well as one left out.
    EXPECT_EQ(shown, interstitialsDue);
}

TEST_F(Program, ReportShowsTrimmingPlayedThroughInputWithItsInterstitials) {
    const Outcome r = run("autoplay --levels 12 --seed 3 --save " + at("s.db") + " --report " + at("r.jsonl") +
                          " --events " + at("e.jsonl"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(slurp(at("r.jsonl")));
    std::string line;
    int trimmed = 0, interstitialsDue = 0;
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(v.is_object()) << line;
        const int level = v.value("level", 0);
        const bool vip = v.value("vip", false);
        ASSERT_GE(level, 1);
        // Without a wrap the level in the report is also the place in the pass, so level - 1 picks
        // the customer's row directly.
        ASSERT_LE(level, 105) << "no wrap within twelve levels";
        // The first two customers and every VIP customer are trimmed, the others as their row says.
        const auto& row = tressel::Config::CUSTOMER_REQUESTS[static_cast<std::size_t>(level - 1) %
                                                             tressel::Config::CUSTOMER_REQUESTS.size()];
        // The expectation is worked out from the game's own table, so a changed row changes what
        // the test asks for along with the game.
        const bool asks = vip || level <= 2 || row.isTrimming != 0;
        const auto& trimming = v["phases"][0];
        ASSERT_EQ(trimming.value("phase", ""), "Trimming");
        EXPECT_EQ(trimming.value("played", false), asks) << line;
        // An untrimmed visit has no input to check and owes no interstitial.
        if (!asks) continue;
        ++trimmed;
        EXPECT_EQ(trimming["finishedBy"], "input") << line;
        EXPECT_GT(trimming.value("dragFrames", 0), 0) << line;
        // Trimming held down from start to finish would report a single press, so two is the least
        // that shows a lift in between.
        EXPECT_GE(trimming.value("presses", 0), 2) << "the finger is lifted and pressed again: " << line;
        // The same rule as for colouring: ordinary customers from level 2 on.
        if (!vip && level >= 2) ++interstitialsDue;
    }
    EXPECT_GE(trimmed, 10);
    std::istringstream events(slurp(at("e.jsonl")));
    int shown = 0;
    while (std::getline(events, line)) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.value("call", "") == "ShowInterstitial" && e.value("location", "") == "postTrimming") ++shown;
    }
    EXPECT_EQ(shown, interstitialsDue);
}

TEST_F(Program, ReportShowsWashingAndIroningPlayedThroughInputWithTheirInterstitials) {
    const Outcome r = run("autoplay --levels 20 --seed 5 --save " + at("s.db") + " --report " + at("r.jsonl") +
                          " --events " + at("e.jsonl"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(slurp(at("r.jsonl")));
    std::string line;
    int washed = 0, ironed = 0, washingDue = 0, combingDue = 0;
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(v.is_object()) << line;
        const bool vip = v.value("vip", false);
        // The two phases share all their checks; the index is the phase's place in the report and
        // also tells below which counters to raise.
        for (const auto& [index, name] : {std::pair{2, "Washing"}, std::pair{3, "Combing"}}) {
            const auto& ph = v["phases"][index];
            ASSERT_EQ(ph.value("phase", ""), name);
            if (!ph.value("played", false)) continue;
            EXPECT_EQ(ph["finishedBy"], "input") << line;
            EXPECT_GT(ph.value("dragFrames", 0), 0) << line;
            // Washing: the shampoo and the shower; ironing: a press for each pass.
            EXPECT_GE(ph.value("presses", 0), 2) << line;
            ++(index == 2 ? washed : ironed);
            // No lower level limit here, unlike trimming and colouring: each washing or ironing of
            // an ordinary customer owes one interstitial.
            if (!vip) ++(index == 2 ? washingDue : combingDue);
        }
        if (vip) {
            // VIP customers always get both, whereas an ordinary customer may go without either.
            EXPECT_TRUE(v["phases"][2].value("played", false) && v["phases"][3].value("played", false)) << line;
        }
    }
    // Twenty levels were played, so this asks for at least as many washings as levels, and ironing
    // for at least half as many.
    EXPECT_GE(washed, 20);
    EXPECT_GE(ironed, 10);
    std::istringstream events(slurp(at("e.jsonl")));
    int washingShown = 0, combingShown = 0;
    while (std::getline(events, line)) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.value("call", "") != "ShowInterstitial") continue;
        washingShown += e.value("location", "") == "postWashing" ? 1 : 0;
        combingShown += e.value("location", "") == "postCombing" ? 1 : 0;
    }
    EXPECT_EQ(washingShown, washingDue);
    EXPECT_EQ(combingShown, combingDue);
}

// Advertisements that come and go must not leave any mini-game to a shortcut: every phase a
// visit plays ends by the finger, and every visit says what the customer walked out wearing.
TEST_F(Program, UnderFlakyAdvertisingEveryPlayedPhaseEndsByInput) {
    const Outcome r = run("autoplay --levels 30 --seed 9 --ads flaky --save " + at("s.db") + " --report " + at("r.jsonl"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(slurp(at("r.jsonl")));
    std::string line;
    int visits = 0;
    // A set, so that repeated phases count once and its size is the number of different mini-games
    // played.
    std::set<std::string> played;
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(v.is_object()) << line;
        ++visits;
        for (const auto& ph : v["phases"]) {
            if (!ph.value("played", false)) continue;
            played.insert(ph.value("phase", ""));
            EXPECT_EQ(ph["finishedBy"], "input") << line;
        }
        ASSERT_TRUE(v["look"].is_object()) << line;
        // All four parts must be present as keys, whatever their values; a customer wearing no
        // prop still has the entry.
        for (const char* part : {"hair", "accessory", "extension", "prop"}) EXPECT_TRUE(v["look"].contains(part)) << line;
    }
    EXPECT_GE(visits, 30);
    // Seven is the whole list of phases. Without this a phase that never came up would pass the
    // check on its ending unseen.
    EXPECT_EQ(played.size(), 7u) << "every mini-game should be played at least once in thirty levels";
}

TEST_F(Program, RefusesWhatItCannotDo) {
    // Covers a missing length, a length that is no number, an unknown advertising mode, an unknown
    // command, an option without its value and a command without its action.
    for (const char* args : {"autoplay", "autoplay --levels x", "autoplay --ads sometimes --levels 1", "bogus",
                             "--seed", "save"}) {
        const Outcome r = run(args);
        EXPECT_NE(r.status, 0) << args;
    }
    EXPECT_EQ(run("--help").status, 0);
}

// The headless commands load none of the window's libraries: loading them was most of what
// starting the program cost. The window program beside it is what loads them.
TEST_F(Program, LoadsNoneOfTheWindowsLibraries) {
    const fs::path window = fs::path(TRESSEL_BINARY).parent_path() / "tressel-window";
    const Outcome headless = runCommand("ldd " + std::string(TRESSEL_BINARY) + " 2>&1");
    // 127 is the shell's exit code for a command it cannot find, so the test is skipped and not
    // failed where ldd is absent.
    if (WEXITSTATUS(headless.status) == 127) GTEST_SKIP() << "ldd is not installed";
    ASSERT_EQ(headless.status, 0) << headless.out;
    // The C library has to be in the list: it shows that ldd really listed something, without
    // which the searches for absent names below would prove nothing.
    ASSERT_NE(headless.out.find("libc.so"), std::string::npos) << headless.out;
    const Outcome windowed = runCommand("ldd " + window.string() + " 2>&1");
    ASSERT_EQ(windowed.status, 0) << windowed.out;
    for (const char* library : {"libSDL2-", "libSDL2_ttf", "libfontconfig", "libfreetype", "libpng", "libX11"}) {
        EXPECT_EQ(headless.out.find(library), std::string::npos) << library << " in\n" << headless.out;
        // Each name must be found in the window program's list, so a misspelt or renamed library
        // fails here instead of counting as absent from the headless one.
        EXPECT_NE(windowed.out.find(library), std::string::npos) << library << " in\n" << windowed.out;
    }
}

// A window's command is checked as every command is, then run by the window program beside the
// program, on the command line as it was given and with that program's exit code and output;
// without the window program, one line says so and the command fails.
TEST_F(Program, WindowCommandsRunInTheWindowProgramBesideIt) {
    // A folder of its own lets the test decide whether a window program stands beside the program;
    // the built one must not be found.
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    std::error_code ec;
    // A hard link is quick but cannot cross file systems, and the temporary folder may be on
    // another one, so a copy is the way out.
    fs::create_hard_link(TRESSEL_BINARY, bin / "tressel", ec);
    if (ec) fs::copy_file(TRESSEL_BINARY, bin / "tressel");
    const std::string program = (bin / "tressel").string();

    // All three are complete, correct commands, so the only thing that can stop them is the window
    // program that is not there yet.
    const std::string commands[] = {"play --save " + at("s.db"), "screenshot --frame 3 --save " + at("s.db") + " " + at("x.png"),
                                    "check-frames --replay " + at("r.jsonl")};
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const Outcome r = runCommand(program + " " + command + " 2>&1");
        // A window program that cannot be started gives exit code 1, while a command line found
        // wrong gives 2, as the next case shows.
        EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
        const std::string verb = command.substr(0, command.find(' '));
        EXPECT_EQ(r.out, "tressel: " + verb + " runs in " + (bin / "tressel-window").string() +
                             ", which cannot be started: No such file or directory\n");
    }
    // The frame option is left out while the window program is still absent. The answer is about
    // the option, so the command line is checked before the start is tried.
    const Outcome unchecked = runCommand(program + " screenshot " + at("x.png") + " 2>&1");
    EXPECT_EQ(WEXITSTATUS(unchecked.status), 2) << unchecked.out;
    EXPECT_NE(unchecked.out.find("screenshot needs --frame N"), std::string::npos) << unchecked.out;

    std::ofstream(bin / "tressel-window") << "#!/bin/sh\nprintf '[%s]' \"$@\"; echo; exit 7\n";
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    fs::permissions(bin / "tressel-window", fs::perms::owner_all);
    // The path has a space in it, so the output shows that it is handed over as one argument and
    // not split again.
    const Outcome handed = runCommand(program + " play --save '" + at("a b.db") + "' --scale 2");
    EXPECT_EQ(WEXITSTATUS(handed.status), 7) << handed.out;
    EXPECT_EQ(handed.out, "[play][--save][" + at("a b.db") + "][--scale][2]\n");
    // The earlier commands named these files; a command that only hands over or refuses must not
    // create them.
    EXPECT_FALSE(fs::exists(at("s.db")));
    EXPECT_FALSE(fs::exists(at("x.png")));
}

TEST_F(Program, BackgroundTripsTakeAPeriodAndATimeTogether) {
    // Each option alone is refused, and so are a period of zero, one that is not a number, a
    // negative time and an endless one.
    for (const char* args : {"--background-every 5", "--background-seconds 5", "--background-every 0 --background-seconds 5",
                             "--background-every nan --background-seconds 5", "--background-every 5 --background-seconds -1",
                             "--background-every 5 --background-seconds inf"}) {
        const Outcome r = run(std::string("autoplay --frames 1 --save ") + at("s.db") + " " + args);
        // pclose puts the exit code in the high byte, so this is exit code 2 and also rules out an
        // end by a signal.
        EXPECT_EQ(r.status, 2 << 8) << args;
    }
    const Outcome r = run("autoplay --frames 120 --background-every 0.5 --background-seconds 3 --save " + at("s.db"));
    ASSERT_EQ(r.status, 0) << r.out;
    // 120 frames make two seconds of game time, so a trip every 0.5 s gives four, at 0.5, 1.0, 1.5
    // and 2.0. The 12 s spent away are not part of the game time checked next.
    EXPECT_NE(r.out.find("background: 4 trips of 3 s real time"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("t=2.000s"), std::string::npos) << "game time stood still while away: " << r.out;
}

// The monkey never plays on the player's save, leaves nothing behind after a clean run, and keeps
// its input where it was asked to.
TEST_F(Program, MonkeyPlaysOnASaveOfItsOwnAndKeepsItsInputWhereAsked) {
    // Both the data folder and the home folder point inside the test's folder, so a default save
    // would appear where the test can look for it.
    const std::string env = "XDG_DATA_HOME=" + at("data") + " HOME=" + at("home") + " ";
    const std::string cd = "cd " + dir.string() + " && " + env;
    // This run names its input log and is checked further down; the next one names none and shows
    // what happens by default.
    Outcome r = run("monkey --frames 3000 --seed 2 --input-log " + at("in.jsonl"));
    // popen runs the command through the shell: the environment and folder go in front of it.
    FILE* p = popen((cd + TRESSEL_BINARY + " monkey --frames 3000 --seed 2 2>/dev/null").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    std::string out;
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ASSERT_EQ(pclose(p), 0) << out;
    EXPECT_NE(out.find("every invariant held"), std::string::npos) << out;
    // The variable points at a folder that does not exist yet, so even creating it would show that
    // the default save place was used.
    EXPECT_FALSE(fs::exists(at("data"))) << "the player's save was not touched";
    // The name carries the seed, and the command was started in this folder, so that is where a
    // kept recording would be.
    EXPECT_FALSE(fs::exists(at("tressel-monkey-2.jsonl"))) << "a clean run keeps no input";

    ASSERT_EQ(r.status, 0) << r.out;
    const std::string log = slurp(at("in.jsonl"));
    // rfind from position 0 can match only at the very start, so this checks the first bytes of
    // the recording.
    EXPECT_EQ(log.rfind("{\"ads\":\"ready\",\"lang\":\"en\",\"record\":\"tressel input\"", 0), 0u) << log.substr(0, 80);
    // The closing entry carries the number of frames asked for, which a recording cut short would
    // not have.
    EXPECT_NE(log.find("{\"end\":3000}"), std::string::npos) << "a whole recording, for tressel replay";

    // The monkey needs a frame count and takes neither levels nor a report, and the autoplayer
    // does not take an input log.
    for (const char* args : {"monkey", "monkey --frames x", "monkey --levels 3", "monkey --frames 5 --report r.jsonl",
                             "autoplay --frames 5 --input-log i.jsonl"}) {
        r = run(std::string(args) + " --save " + at("s.db"));
        EXPECT_EQ(r.status, 2 << 8) << args;
    }
}

// The bytes of an SQLite file made by running sql on a fresh one (in rollback mode, so the file
// holds everything).
std::string databaseBytes(const fs::path& scratch, const char* sql) {
    // A leftover file would be opened as it is, and the statements would then run on its old
    // contents.
    fs::remove(scratch);
    sqlite3* db = nullptr;
    if (sqlite3_open(scratch.c_str(), &db) == SQLITE_OK) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // The handle must be closed even when opening failed. Closing the last connection also brings
    // a write-ahead log into the main file, so the bytes are read after it.
    sqlite3_close(db);
    const std::string bytes = slurp(scratch);
    fs::remove(scratch);
    return bytes;
}

TEST_F(Program, LookingAtASaveNeverChangesItAndFailsClearlyWhenItCannotRead) {
    const std::string otherDatabase = databaseBytes(dir / "scratch", "CREATE TABLE notes(text)");
    ASSERT_FALSE(otherDatabase.empty());
    // The damaged file has SQLite's 16-byte opening followed by 4080 filler bytes, 4096 in all.
    // The explicit length keeps the zero byte that ends the opening, which a plain C string would
    // lose.
    const struct {
        const char* name;
        bool exists;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"missing", false, "", "no such file"},
        {"another database", true, otherDatabase, "not a save file"},
        {"not a database", true, "player's bytes, not a database", "not a database"},
        {"damaged", true, std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a'), "cannot read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is also the file's name and may hold spaces, hence the quotes around the
        // path in the command.
        const std::string path = at(c.name);
        if (c.exists) std::ofstream(path, std::ios::binary) << c.bytes;
        const Outcome r = run("save dump --save '" + path + "'", true);
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        // An empty save prints {}, so a failure must not print it, or a script would take an
        // unreadable save for a new one.
        EXPECT_EQ(r.out.find("{}"), std::string::npos) << "nothing printed as if it were an empty save";
        // Looking at a missing save must not create it, and a file that cannot be read must stay
        // in its place.
        EXPECT_EQ(fs::exists(path), c.exists);
        if (c.exists) {
            EXPECT_EQ(slurp(path), c.bytes);
        }
    }
    // Three of the four cases wrote a file and the scratch database was removed, so a fourth file
    // would be a journal, a backup or a save made by looking.
    std::size_t entries = 0;
    for (const auto& e : fs::directory_iterator(dir)) entries += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(entries, 3u) << "nothing renamed, nothing made beside them";

    // A good save reads, and looking leaves no journal behind.
    ASSERT_EQ(run("autoplay --levels 1 --save " + at("good.db")).status, 0);
    // Taken before the dump, so that the comparison covers the whole file and not just the values
    // in it.
    const std::string good = slurp(at("good.db"));
    const Outcome r = run("save dump --save " + at("good.db"));
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\"progress\""), std::string::npos);
    EXPECT_EQ(slurp(at("good.db")), good);
    EXPECT_FALSE(fs::exists(at("good.db") + "-wal"));
}

// A file made and killed before its table was written is an empty save, to a run and to a look
// at it alike.
TEST_F(Program, ASaveFileWithNoTableIsAnEmptySaveToARunAndToSaveDump) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"nothing written", ""},
        {"only the journal mode", databaseBytes(dir / "scratch", "PRAGMA journal_mode=WAL")},
        {"only a page size", databaseBytes(dir / "scratch", "PRAGMA page_size=8192; VACUUM")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = at("s.db");
        // All cases use one path, and the run in the case before has left a full save there.
        fs::remove(path);
        std::ofstream(path, std::ios::binary) << c.bytes;
        const Outcome look = run("save dump --save " + path, true);
        EXPECT_EQ(WEXITSTATUS(look.status), 0) << look.out;
        // An empty save is a success with an empty object, unlike a missing or damaged one, which
        // fails.
        EXPECT_EQ(look.out, "{}\n");
        EXPECT_EQ(slurp(path), c.bytes) << "looking changes nothing";
        // Two frames are enough for the game to write its progress, which the second dump then has
        // to show.
        const Outcome played = run("autoplay --frames 2 --save " + path, true);
        EXPECT_EQ(WEXITSTATUS(played.status), 0) << played.out;
        EXPECT_EQ(played.out.find("error"), std::string::npos) << played.out;
        // The file must be taken for new and not for broken, so the run may say nothing of errors
        // or damage.
        EXPECT_EQ(played.out.find("damaged"), std::string::npos) << played.out;
        const Outcome after = run("save dump --save " + path, true);
        EXPECT_EQ(WEXITSTATUS(after.status), 0) << after.out;
        EXPECT_NE(after.out.find("\"progress\""), std::string::npos) << after.out;
    }
}

// A prefs table of another shape no longer ends every run with an error: it is mended once.
TEST_F(Program, APrefsTableOfAnotherShapeIsMendedOnceAndTheRunSaves) {
    // The columns have other names and types than a save's own table, and the one row lets the
    // test see whether values survive the mending.
    const std::string bytes = databaseBytes(dir / "scratch", "CREATE TABLE prefs(key TEXT, kind TEXT, value);"
                                                             "INSERT INTO prefs VALUES('STE_CurrentCoinUpgradeAward','int',2)");
    std::ofstream(at("s.db"), std::ios::binary) << bytes;
    const Outcome first = run("autoplay --frames 2 --save " + at("s.db"), true);
    EXPECT_EQ(WEXITSTATUS(first.status), 0) << first.out;
    EXPECT_NE(first.out.find("its prefs table has another shape"), std::string::npos) << first.out;
    // The same save again: silence this time shows that the mended table was written to disk and
    // not just used in memory.
    const Outcome second = run("autoplay --frames 2 --save " + at("s.db"), true);
    EXPECT_EQ(WEXITSTATUS(second.status), 0) << second.out;
    EXPECT_EQ(second.out.find("another shape"), std::string::npos) << second.out;
    const Outcome dump = run("save dump --save " + at("s.db"));
    // The old row is still there with its number as a number, beside the progress the runs have
    // added.
    EXPECT_NE(dump.out.find("\"STE_CurrentCoinUpgradeAward\":2"), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"progress\""), std::string::npos) << dump.out;
}

TEST_F(Program, BadOptionsAreRefusedBeforeAnythingIsPlayed) {
    // 4294967296 is 2 to the power 32 and would become 0 in 32 bits; 2147483648 is one more than
    // the largest 32-bit signed value. The third case names a folder that does not exist.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"autoplay --levels 4294967296", "--levels"},
        {"autoplay --levels 2147483648", "--levels"},
        {"autoplay --levels 1 --events " + at("no-such-folder") + "/e.jsonl", "--events"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run(c.args + " --save " + at("s.db"), true);
        EXPECT_EQ(WEXITSTATUS(r.status), 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("visit 1"), std::string::npos) << "nothing was played";
        // The refusal comes before the save is opened, so not even an empty file is left.
        EXPECT_FALSE(fs::exists(at("s.db")));
    }
}

// A locale without a translation is said to be played in English, given or from the environment.
TEST_F(Program, SaysWhenTheLocaleHasNoTranslationWhereverItCameFrom) {
    // These are arguments for env: they remove the two other locale variables, so that LC_ALL
    // alone decides, whatever the machine running the test has set.
    const std::string onlyAll = "-u LC_MESSAGES -u LANG LC_ALL=";
    const struct {
        std::string env, lang;
        const char* says; // nullptr: nothing
    } cases[] = {
        {onlyAll + "C", "--lang xx_YY", "no translation for the locale 'xx_YY'; the game is in English"},
        {onlyAll + "xx_YY", "", "no translation for the locale 'xx_YY'; the game is in English"},
        {"-u LC_ALL -u LC_MESSAGES LANG=xx_YY.UTF-8", "", "no translation for the locale 'xx_YY'; the game is in English"},
        {onlyAll + "xx_YY", "--lang pt_BR", nullptr},
        {onlyAll + "pt_BR.UTF-8", "", nullptr},
        {onlyAll + "C", "", nullptr},
        {onlyAll + "en_GB", "", nullptr},
    };
    // The cases show that --lang goes before the environment, that a suffix such as .UTF-8 is left
    // out of the message, and that C and en_GB count as English without a word.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env + " " + c.lang);
        const Outcome r = run("autoplay --frames 1 " + c.lang + " --save " + at("s.db"), true, c.env);
        // A missing translation is only reported; the game still runs and ends with success.
        EXPECT_EQ(r.status, 0) << r.out;
        if (c.says)
            EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        else
            EXPECT_EQ(r.out.find("no translation"), std::string::npos) << r.out;
    }
}

TEST_F(Program, AFileSizeLimitEndsTheRunNonZeroWithOneLineSayingWhatWasLost) {
    // Far below what the save needs: every write fails; the game still plays to the end.
    const std::string cmd = "bash -c 'ulimit -f 4; exec " + std::string(TRESSEL_BINARY) + " autoplay --levels 2 --save " +
                            at("s.db") + "' 2>&1";
    // In bash the limit counts blocks of 1024 bytes, so 4 allows files of 4096 bytes. exec puts
    // the program in the shell's place, so the status read below is the program's own.
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int status = pclose(p);
    // Writing past the limit sends a signal that by default kills the process, so a normal exit
    // shows that the program met it as a failed write.
    ASSERT_TRUE(WIFEXITED(status)) << "not killed by the limit\n" << out;
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("done: 2 levels"), std::string::npos) << out;
    const auto line = out.find("could not be saved");
    ASSERT_NE(line, std::string::npos) << out;
    // The search starts at the message found above, so the loss has to be stated there or after
    // it.
    EXPECT_NE(out.find("they are lost\n", line), std::string::npos);
}

// Another process holds the save's write lock for the whole run: said when it first happens, and
// at the end why nothing could be saved and how often it was tried.
TEST_F(Program, ASaveLockedElsewhereIsSaidWithWhyAndHowOftenItWasTried) {
    // A first short run makes a complete save, so the later one meets a lock on a good file and
    // not a missing table.
    ASSERT_EQ(WEXITSTATUS(run("autoplay --frames 1 --save " + at("lk.db")).status), 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(at("lk.db").c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. Other processes can
    // still read the save, but their writes fail until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const Outcome r = run("autoplay --frames 300 --save " + at("lk.db"), true);
    // Released only after the run has ended, so that none of its attempts to save can succeed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(WEXITSTATUS(r.status), 1) << r.out;
    const auto first = r.out.find("lk.db is locked by another process (database is locked)");
    EXPECT_NE(first, std::string::npos) << r.out;
    const auto last = r.out.find("could not be saved to " + at("lk.db") + " (database is locked; tried ");
    ASSERT_NE(last, std::string::npos) << r.out;
    // The first notice must come before the closing line: the player hears of the lock while
    // playing, not just when it is too late.
    EXPECT_LT(first, last);
    // The 6 skips the word "tried " and its space, and stoi stops at the first character that is
    // no digit. More than one shows that saving was tried again after the first failure.
    EXPECT_GT(std::stoi(r.out.substr(r.out.find("tried ", last) + 6)), 1) << r.out;
}

// A shorter run of what a long one must show: the autoplayer's choices reach the VIP accessory
// phase (after free painting) and free-painted ironing from level 3 on, and, tapping a few tenths
// of a second after it sees a control, never ends a phase within a quarter of a second nor takes
// an offer the moment it is shown.
TEST_F(Program, AutoplayerReachesEveryPathAtAPersonsPace) {
    const Outcome r = run("autoplay --levels 24 --seed 1 --save " + at("s.db") + " --report " + at("r.jsonl") +
                          " --events " + at("e.jsonl"));
    ASSERT_EQ(r.status, 0) << r.out;
    std::istringstream lines(slurp(at("r.jsonl")));
    std::string line;
    int vipAccessory = 0, freeIroning = 0, guided = 0;
    while (std::getline(lines, line)) {
        const auto v = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(v.is_object()) << line;
        // Keyed by name, so that the checks below can ask for a phase together with the colouring
        // mode of the same visit.
        std::map<std::string, nlohmann::json> phases;
        for (const auto& ph : v["phases"]) {
            phases[ph.value("phase", "")] = ph;
            if (ph.value("played", false)) {
                // Phases not played are left out, as they report no time spent.
                EXPECT_GE(ph.value("seconds", 0.0), 0.25) << line;
            }
        }
        if (v.value("vip", false) && phases["Accessory"].value("played", false)) ++vipAccessory;
        const std::string mode = phases["Coloring"].value("mode", "");
        // Both things must happen in one visit: free painting, and ironing after it. Levels 1 and
        // 2 do not count.
        if (v.value("level", 0) >= 3 && mode == "free" && phases["Combing"].value("played", false)) ++freeIroning;
        guided += mode == "guided" ? 1 : 0;
    }
    EXPECT_GT(vipAccessory, 0) << "a VIP customer free-painted and got her accessory";
    EXPECT_GT(freeIroning, 0) << "a customer from level 3 on was free-painted and ironed";
    EXPECT_GT(guided, 0);
    // Every offer taken on a screen of one offer: at least a reaction's time after it was shown.
    // (The salon and the tools shop report each of their offers as it comes.)
    const std::set<std::string> single = {"vipHub",      "hairStyleShown", "hairStyleMystery", "newAccessoryOffer",
                                          "scoringState", "tipJar",         "toolsUnlock"};
    std::istringstream events(slurp(at("e.jsonl")));
    // Holds the latest showing per screen, so a click is timed against the offer on view and not
    // against one from an earlier visit.
    std::map<std::string, double> shownAt;
    int clicks = 0;
    while (std::getline(events, line)) {
        const auto e = nlohmann::json::parse(line, nullptr, false);
        const std::string name = e.value("name", "");
        if (name != "rvImpression" && name != "rvClicked") continue;
        const std::string where = e["params"].value("location", "");
        // On a screen with several offers the location does not tell which was taken, so its
        // clicks cannot be timed.
        if (!single.count(where)) continue;
        const double t = e.value("t", 0.0);
        if (name == "rvImpression") {
            shownAt[where] = t;
        } else if (shownAt.count(where)) {
            ++clicks;
            // Both times come from the transcript's own clock, so the speed of the machine running
            // the test has no part in the difference.
            EXPECT_GE(t - shownAt[where], 0.25) << line;
        }
    }
    // Enough offers must have been taken and timed, or the check on the pace would pass without
    // having looked at much.
    EXPECT_GT(clicks, 10);
}

} // namespace
