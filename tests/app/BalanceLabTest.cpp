// The balance lab as a designer runs it: its summary against the visit reports of the same
// seeds, shards against one lab, and the tunables.
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Returns the raw status of std::system, so 0 means success but an exit code must be taken out
// with WEXITSTATUS. The arguments go through the shell unquoted.
int runLab(const std::string& args) {
    const std::string cmd = std::string(TRESSEL_BINARY) + " " + args + " >/dev/null 2>&1";
    return std::system(cmd.c_str());
}

using tressel::testing::slurp;

// With exceptions off, a missing or malformed summary parses to a discarded value, which the tests
// see as a failed is_object() or a mismatch instead of a throw.
nlohmann::json summaryOf(const fs::path& dir) { return nlohmann::json::parse(slurp(dir / "summary.json"), nullptr, false); }

struct BalanceLab : ::testing::Test {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("tressel-balance-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override {
        // A killed run leaves its folder behind and process ids come round again, so old files are
        // cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const std::string& name) const { return (dir / name).string(); }
};

// The three percentiles the summary gives, from the values themselves.
std::vector<double> tenFiftyNinety(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::vector<double> out;
    for (double p : {0.1, 0.5, 0.9}) {
        // Linear interpolation between the sorted neighbours of position (n - 1) * p. For 10, 20,
        // 40 the positions are 0.2, 1 and 1.8, giving 12, 20 and 36. At least one value is needed;
        // with exactly one, all three percentiles are that value.
        const double h = (static_cast<double>(v.size()) - 1) * p;
        const auto lo = static_cast<std::size_t>(h);
        const double x = lo + 1 < v.size() ? v[lo] + (h - static_cast<double>(lo)) * (v[lo + 1] - v[lo]) : v.back();
        // Three decimals, as the summary must hold them: the test compares the two as doubles, not
        // within a tolerance of its own.
        out.push_back(std::round(x * 1000) / 1000);
    }
    return out;
}

TEST_F(BalanceLab, SummaryHoldsThePercentilesOfTheSameSeedsReports) {
    constexpr int kSeeds = 3, kLevels = 3;
    ASSERT_EQ(runLab("balance --seeds 1-3 --levels 3 --jobs 2 --out " + at("lab")), 0);
    // Per seed and level: the figures as the report's lines give them, a level taking the VIP
    // visits before it.
    std::map<std::string, std::vector<std::vector<double>>> byFigure; // figure -> level -> values
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const std::string report = at("report" + std::to_string(seed) + ".jsonl");
        // Each seed plays on a save of its own, so every report starts from a new game, and the
        // fixed language keeps the environment's locale out of it.
        ASSERT_EQ(runLab("autoplay --levels 3 --lang en --seed " + std::to_string(seed) + " --save " + at("s" + std::to_string(seed) + ".db") +
                      " --report " + report),
                  0);
        std::istringstream lines(slurp(report));
        std::string line;
        std::map<std::string, double> level;
        int done = 0;
        while (std::getline(lines, line)) {
            const auto v = nlohmann::json::parse(line);
            // Coins held and the day are states, so the last visit's value replaces the one
            // before; the earnings, spending and phase seconds below add up over the visits.
            level["coinsHeld"] = v["coins"].get<double>();
            level["day"] = v["day"].get<double>();
            level["earned.score"] += v["coinsEarned"]["score"].get<double>();
            level["earned.tips"] += v["coinsEarned"]["tips"].get<double>();
            level["spent"] += v["coinsSpent"].get<double>();
            for (const auto& ph : v["phases"]) level["seconds." + ph["phase"].get<std::string>()] += ph["seconds"].get<double>();
            // A VIP visit does not close a level: its figures stay in the map and are counted with
            // the next ordinary visit.
            if (v["vip"].get<bool>()) continue;
            for (const auto& [figure, value] : level) {
                auto& levels = byFigure[figure];
                levels.resize(kLevels);
                // Each seed adds one value to the level's list, so after the three reports a
                // figure that every report gives has three values per level.
                levels[static_cast<std::size_t>(done)].push_back(value);
            }
            level.clear();
            ++done;
        }
        ASSERT_EQ(done, kLevels) << report;
    }
    const auto summary = summaryOf(dir / "lab");
    ASSERT_TRUE(summary.is_object());
    EXPECT_EQ(summary["runs"], kSeeds);
    ASSERT_EQ(summary["perLevel"].size(), static_cast<std::size_t>(kLevels));
    for (const auto& [figure, levels] : byFigure)
        for (int l = 0; l < kLevels; ++l) {
            const auto& got = summary["perLevel"][static_cast<std::size_t>(l)][figure];
            ASSERT_TRUE(got.is_object()) << figure;
            const auto want = tenFiftyNinety(levels[static_cast<std::size_t>(l)]);
            EXPECT_DOUBLE_EQ(got["p10"].get<double>(), want[0]) << figure << " level " << l + 1;
            EXPECT_DOUBLE_EQ(got["median"].get<double>(), want[1]) << figure << " level " << l + 1;
            EXPECT_DOUBLE_EQ(got["p90"].get<double>(), want[2]) << figure << " level " << l + 1;
        }
    // Colours with no unlock row are never reached; the first ones are from the first level.
    EXPECT_EQ(summary["unlocks"]["colour.Cute_Pink"]["median"], "never");
    // Three runs never reach the colour and the figure is 1, so it is a share of the runs and not
    // a count.
    EXPECT_EQ(summary["unlocks"]["colour.Cute_Pink"]["never"], 1);
    EXPECT_EQ(summary["unlocks"]["colour.Pink"]["median"], 1);
    const std::string html = slurp(dir / "lab" / "index.html");
    EXPECT_NE(html.find("<svg"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    // Equal positions mean that the first plain address in the page is the SVG namespace itself.
    EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg")) << "nothing from outside but the SVG namespace";
}

TEST_F(BalanceLab, ShardsMergedGiveTheSameFilesAsOneLab) {
    ASSERT_EQ(runLab("balance --seeds 1-4 --levels 2 --jobs 3 --out " + at("whole")), 0);
    // The three shards use different job counts and are made out of order, so neither may leave a
    // trace in the merged files.
    ASSERT_EQ(runLab("balance --seeds 1-4 --levels 2 --jobs 1 --shard 2/3 --out " + at("b")), 0);
    ASSERT_EQ(runLab("balance --seeds 1-4 --levels 2 --jobs 2 --shard 1/3 --out " + at("a")), 0);
    ASSERT_EQ(runLab("balance --seeds 1-4 --levels 2 --shard 3/3 --out " + at("c")), 0);
    // Seeds are dealt out in turn: of 1 to 4 over three shards, the first gets 1 and 4, the others
    // one each.
    EXPECT_EQ(summaryOf(dir / "a")["seeds"], "1,4");
    // The shards are named as third, first, second, so merging has to restore the seed order
    // itself.
    ASSERT_EQ(runLab("balance merge " + at("c") + " " + at("a") + " " + at("b") + " --out " + at("merged")), 0);
    for (const char* file : {"summary.json", "index.html", "runs.jsonl"})
        EXPECT_EQ(slurp(dir / "merged" / file), slurp(dir / "whole" / file)) << file;
    // Shards of different labs do not merge.
    ASSERT_EQ(runLab("balance --seeds 5-5 --levels 1 --out " + at("other")), 0);
    // Shard 1/3 of seeds 1-4 at two levels and a whole lab of seed 5 at one level share neither
    // seeds nor levels.
    EXPECT_NE(runLab("balance merge " + at("a") + " " + at("other") + " --out " + at("bad")), 0);
}

TEST_F(BalanceLab, SetChangesTheFigureItNamesAndNothingAtItsShippedValue) {
    ASSERT_EQ(runLab("balance --seeds 1-2 --levels 2 --out " + at("shipped")), 0);
    ASSERT_EQ(runLab("balance --seeds 1-2 --levels 2 --set score.threeStars=60 --out " + at("same")), 0);
    // 1060 is the shipped 60 plus 1000, which is the difference expected per level below.
    ASSERT_EQ(runLab("balance --seeds 1-2 --levels 2 --set score.threeStars=1060 --out " + at("rich")), 0);
    const auto shipped = summaryOf(dir / "shipped"), same = summaryOf(dir / "same"), rich = summaryOf(dir / "rich");
    // The summary records the setting as the text given on the command line, even when it equals
    // the shipped value.
    EXPECT_EQ(same["set"]["score.threeStars"], "60");
    EXPECT_EQ(same["perLevel"], shipped["perLevel"]);
    EXPECT_EQ(same["unlocks"], shipped["unlocks"]);
    // The first levels always pay three stars, so each pays the three stars' part more.
    for (std::size_t l = 0; l < 2; ++l)
        EXPECT_EQ(rich["perLevel"][l]["earned.score"]["median"].get<double>(),
                  shipped["perLevel"][l]["earned.score"]["median"].get<double>() + 1000)
            << "level " << l + 1;

    // An unknown name and a value that is no number both end with exit code 2, the code for a
    // wrong command line.
    EXPECT_EQ(WEXITSTATUS(runLab("balance --seeds 1-2 --levels 2 --set no.such=1 --out " + at("x"))), 2);
    EXPECT_EQ(WEXITSTATUS(runLab("balance --seeds 1-2 --levels 2 --set score.perLevel=many --out " + at("x"))), 2);
    EXPECT_EQ(runLab("balance --list-tunables"), 0);
}

} // namespace
