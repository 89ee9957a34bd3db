/*
 * Walks the rewards of a finished level from first phase to last and compares the sequence, the
 * coins and the completion signal with what that level should give. The tests share one helper,
 * which sets the level up, plays it, ends each phase by calling the controller directly, and hands
 * back a record that outlives the fixture. Progress is reached through one shared instance, so
 * coins and level are read while the fixture still exists.
 */
#include "LevelFixture.h"
#include "rewards/ItemUnlockState.h"
#include "rewards/ToolUnlockState.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tressel {
namespace {

using testing::LevelFixture;
using R = RewardPhase;

// Plays a customer at `level` and walks through its rewards, ending each shown phase as its
// screen's control would; returns the phases shown.
struct Rewarded {
    std::vector<RewardPhase> shown;
    int coinsPaid = 0;
    int completions = 0;
    int levelAfter = 0;
    Item item{};
    Tool tool{};
};

Rewarded rewardsAfter(int level, bool vip = false, std::function<void(Progress&)> prepare = {}) {
    LevelFixture f(level, vip, std::move(prepare));
    Rewarded out;
    Subscriptions subs;
    // Subscribed before the level starts, so a completion signalled at any later point is counted;
    // the table expects exactly one.
    subs.add(f.rewards()->OnRewardsComplete.add([&] { ++out.completions; }));
    f.start();
    // The difference is taken over play and rewards together. No time is run while a phase is up,
    // so the scoring screen's own coin flight does not land here: level 1 gives 0, although that
    // screen pays 70 when it is left to run.
    const int coins = Progress::Instance().Currency();
    f.playAllPhases();
    // The bound keeps a controller that never finishes from hanging the test. Such a run would
    // return seven phases and no completion.
    for (int guard = 0; guard < 7; ++guard) {
        auto p = f.rewards()->CurrentPhase();
        if (!p) break;
        out.shown.push_back(*p);
        // The item and the tool are read while their phase is current, before the call below moves
        // the controller on.
        if (*p == R::ItemUnlock) out.item = f.rewards()->gameObject()->getComponent<ItemUnlockState>()->shownItem;
        if (*p == R::ToolsUnlock) out.tool = f.rewards()->gameObject()->getComponent<ToolUnlockState>()->shownTool;
        f.rewards()->_OnPhaseComplete();
    }
    out.coinsPaid = Progress::Instance().Currency() - coins;
    out.levelAfter = Progress::Instance().CurrentLevel();
    return out;
}

TEST(RewardPhases, WhatIsShownAfterALevel) {
    struct Case {
        int level;
        std::vector<RewardPhase> shown;
        int tips;
    };
    for (const Case& c : {
             Case{1, {R::Celebration, R::Scoring, R::ToolsUnlock}, 0},            // ApronD
             Case{2, {R::Celebration, R::Scoring, R::ItemUnlock}, 0},             // Ombre
             Case{3, {R::Celebration, R::Scoring, R::ItemUnlock, R::TipJar}, 150}, // Sky_Blue, end of day 1
             Case{7, {R::Celebration, R::Scoring}, 0},
             Case{10, {R::Celebration, R::Scoring, R::ToolsUnlock, R::TipJar}, 150}, // SprinklerD, end of day 3
             Case{105, {R::Celebration, R::Scoring}, 0},                            // wrapped first: no tips
         }) {
        const Rewarded r = rewardsAfter(c.level);
        EXPECT_EQ(r.shown, c.shown) << "after level " << c.level;
        EXPECT_EQ(r.coinsPaid, c.tips) << "after level " << c.level;
        EXPECT_EQ(r.completions, 1) << "after level " << c.level;
    }
    EXPECT_EQ(rewardsAfter(3).item, Item(HairColor::Sky_Blue));
    EXPECT_EQ(rewardsAfter(1).tool.Apron(), Apron::ApronD);
}

TEST(RewardPhases, AfterAVipLevelOnlyCelebrationAndScoring) {
    // Level 4 as a VIP level: the regular level 3 before it ended day 1, and ApronD is offered on level 2.
    const Rewarded r = rewardsAfter(3, true);
    EXPECT_EQ(r.shown, (std::vector<RewardPhase>{R::Celebration, R::Scoring}));
    EXPECT_EQ(r.coinsPaid, 0);
    EXPECT_EQ(r.levelAfter, 3) << "a VIP level does not advance";
}

TEST(RewardPhases, AnOwnedToolIsNotOfferedAgain) {
    // Level 1 would offer ApronD. With 4 already in the apron list the tool phase drops out, and
    // no other phase takes its place.
    const Rewarded r = rewardsAfter(1, false, [](Progress& p) { p.UnlockedApron().push_back(4); });
    EXPECT_EQ(r.shown, (std::vector<RewardPhase>{R::Celebration, R::Scoring}));
}

TEST(RewardPhases, FreePaintingUnlockIsNeverShownNorRecorded) {
    for (int level : {1, 3, 20}) {
        bool recorded = true;
        const Rewarded r = rewardsAfter(level);
        // The helper's fixture is gone once it returns, so the level is played again in one that
        // is still alive when the flag is read.
        LevelFixture f(level);
        f.start();
        f.playAllPhases();
        while (f.rewards()->CurrentPhase()) f.rewards()->_OnPhaseComplete();
        recorded = Progress::Instance().IsFreePaintUnlockShown();
        EXPECT_EQ(std::count(r.shown.begin(), r.shown.end(), R::FreePaintUnlock), 0);
        EXPECT_FALSE(recorded);
    }
}

TEST(RewardPhases, LaterPassesPresentNoItemOrTool) {
    // In the first pass level 2 presents Ombre; with the multiplier at 1 the same level ends after
    // scoring.
    const Rewarded r = rewardsAfter(2, false, [](Progress& p) { p.SetLevelMultiplier(1); });
    EXPECT_EQ(r.shown, (std::vector<RewardPhase>{R::Celebration, R::Scoring}));
}

} // namespace
} // namespace tressel
