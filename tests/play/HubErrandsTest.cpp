/*
 * Lets an automatic player play 16 levels and compares the accounts of that one run: the report of
 * each visit, the player's own tally and the saved progress. The callback adds up purchases,
 * claims and coins from each visit's JSON, and the checks after the run hold these sums against
 * the other two.
 */
#include "flow/GameFlow.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Services.h"
#include "progression/Progress.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tressel {
namespace {

// Counts transcript lines that hold the fragment, so a line with it twice still adds 1.
std::size_t count(const std::string& fragment) {
    std::size_t n = 0;
    for (const auto& line : Services::transcript().lines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// One run of 16 levels: what the player did, what the report says of it, and the save agree.
TEST(HubErrands, WhatThePlayerDidTheReportSaysAndTheSaveHolds) {
    // A seed whose 16 levels take the player to every side screen.
    GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
    runner.boot();
    AutoPlayer player(runner, {16, true});
    int levels[3] = {1, 1, 1}, claimed = 0, spent = 0, coinsBefore = 0;
    std::map<std::string, int> equipped{{"gloves", 1}, {"apron", 1}, {"tap", 1}};
    std::map<std::string, int> ways;
    ASSERT_TRUE(player.run([&](const AutoPlayer::Visit& v) {
        const nlohmann::json j = AutoPlayer::toJson(v);
        for (const auto& b : j.at("bought")) {
            const std::string track = b.at("track");
            // Any track other than interior and wall counts as floor.
            ++levels[track == "interior" ? 0 : track == "wall" ? 1 : 2];
            ++ways[b.at("how").get<std::string>()];
        }
        claimed += static_cast<int>(j.at("claimed").size());
        for (const auto& e : j.at("equipped")) equipped[e.at("kind")] = e.at("id");
        spent += j.at("coinsSpent").get<int>();
        // Overwritten on each visit, so the last one's coins remain to be compared with the save.
        coinsBefore = v.coins;
    })) << player.error();
    const Progress& p = Progress::Instance();
    EXPECT_EQ(p.InteriorLevel(), levels[0]);
    EXPECT_EQ(p.WallLevel(), levels[1]);
    EXPECT_EQ(p.FloorLevel(), levels[2]);
    // An item unlocked from the start would put this sum above what was claimed.
    EXPECT_EQ(static_cast<int>(p.UnlockedHandGlove().size() + p.UnlockedApron().size() + p.UnlockedSprinkler().size()),
              claimed);
    EXPECT_EQ(p.SelectedGlove(), equipped["gloves"]);
    EXPECT_EQ(p.SelectedApron(), equipped["apron"]);
    EXPECT_EQ(p.SelectedSprinkler(), equipped["tap"]);
    EXPECT_EQ(spent, player.hubTally().coinsSpent);
    EXPECT_GT(ways["coins"], 0);
    EXPECT_GT(ways["advertisement"], 0);
    EXPECT_EQ(p.Currency(), coinsBefore);
    const HubErrands::Tally t = player.hubTally();
    // The tracks start at 1 each, so 3 is taken off: levels 3, 4 and 2 would mean 6 purchases,
    // split among the three ways to pay.
    EXPECT_EQ(t.byCoins + t.byAd + t.free, levels[0] + levels[1] + levels[2] - 3);
    EXPECT_GT(t.byAd, 0) << "sometimes through an advertisement";
    EXPECT_GT(t.claimed, 0);
    for (GameState s : {GameState::Salon, GameState::Tools, GameState::Collection, GameState::Items, GameState::Settings})
        EXPECT_GT(t.visitsTo[static_cast<int>(s)], 0) << EnumName(s);
    // Every switch tried was put back.
    EXPECT_GT(t.toggles, 0);
    // Switching off and back on counts as two, so an odd number means a switch was left changed.
    EXPECT_EQ(t.toggles % 2, 0);
    EXPECT_TRUE(p.HapticsStatus() && p.SoundStatus() && p.SFXStatus());
    // Leaving a side screen by its button shows the back interstitial.
    EXPECT_GT(count(R"("call":"ShowInterstitial","location":"backButton")"), 0u);
}

} // namespace
} // namespace tressel
