/*
 * Pins the progression rules to worked figures: milestones, customer requests, unlocks, prices,
 * rewards and colour parsing. Tests of pure functions use plain TEST, while those that depend on
 * the player's state use the fixture, set the level, pass count or VIP values on the shared
 * Progress instance and then query it. Some ProgressUtils functions take no arguments and read
 * that same instance, so the setters have to run first. Many tables add damaged or extreme values,
 * which must give a bounded answer and not overflow.
 */
#include "ProgressFixture.h"

#include "platform/Log.h"
#include "progression/Config.h"
#include "progression/ProgressUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>

namespace tressel {
namespace {

class ProgressRules : public ProgressFixture {};

TEST(ProgressRulesDays, MilestoneOfALevel) {
    // Milestones 1 and 2 span three levels each, milestone 3 spans four (7 to 10) and later ones
    // five. From level 11 on that is 4 + (level - 11) / 5 in whole numbers: 39 gives 4 + 5 = 9,
    // 105 gives 4 + 18 = 22 and INT_MAX gives 429496731. Levels below 1 count as milestone 1.
    const struct {
        int level, milestone;
    } cases[] = {{1, 1},   {3, 1},   {4, 2},   {6, 2},   {7, 3},   {10, 3},  {11, 4},      {15, 4},
                 {16, 5},  {20, 5},  {21, 6},  {39, 9},  {105, 22}, {106, 23}, {0, 1},     {-7, 1},
                 {INT_MIN, 1}, {INT_MAX, 429496731}};
    for (const auto& c : cases)
        EXPECT_EQ(ProgressUtils::GetMilestoneFromLevel(c.level), c.milestone) << "level " << c.level;
}

TEST(ProgressRulesDays, FirstLevelOfAMilestone) {
    const int firsts[] = {1, 4, 7, 11, 16, 21, 26};
    for (int m = 1; m <= 7; ++m) EXPECT_EQ(ProgressUtils::GetFirstLevelOfMilestone(m), firsts[m - 1]) << "milestone " << m;
    EXPECT_EQ(ProgressUtils::GetFirstLevelOfMilestone(0), 1);
    // By the five-level steps this would be 11 + 5 * (INT_MAX - 4), over ten billion and far
    // outside int.
    EXPECT_EQ(ProgressUtils::GetFirstLevelOfMilestone(INT_MAX), INT_MAX) << "saturates rather than overflowing";
}

// Ties the two functions together, so changing the span of a milestone in one of them alone fails
// here. Level 15, for example, is in milestone 4, and 11 <= 15 < 16.
TEST(ProgressRulesDays, EveryLevelLiesInsideItsMilestone) {
    for (int level = 1; level <= 1000; ++level) {
        const int m = ProgressUtils::GetMilestoneFromLevel(level);
        ASSERT_LE(ProgressUtils::GetFirstLevelOfMilestone(m), level) << level;
        ASSERT_LT(level, ProgressUtils::GetFirstLevelOfMilestone(m + 1)) << level;
    }
}

TEST_F(ProgressRules, CurrentMilestoneUsesTheLevelWithinThePass) {
    P().SetLevelMultiplier(1);
    P().SetCurrentLevel(16);
    // The same answer as for level 16 on the first pass. Counting on from the 105 levels of a pass
    // would give level 121 and milestone 26.
    EXPECT_EQ(P().CurrentMilestone(), 5);
}

using Flags = std::array<int, 7>; // T C W I A E P

// The order must match the letters beside Flags, because the rows below are compared by position.
Flags FlagsOf(const CustomerRequest& r) {
    return {r.isTrimming, r.isColoring, r.isWashing, r.isIroning, r.isAccessory, r.isExtension, r.isProps};
}

TEST_F(ProgressRules, CustomerRequestOverridesForFirstLevelsVipAndIroning) {
    // Level n reads row n - 1 here, so level 11 reads row 10. The overrides are applied before the
    // hair is judged, and the final ironing flag decides: level 1 is straight for an ordinary
    // customer but messy for a VIP, whose set turns ironing on.
    const struct {
        int level;
        bool vip;
        Flags flags;
        bool straight;
        HairStyle style;
        HairColor color;
    } cases[] = {
        // Row 0 asks for C W only; the first customers get the teaching set.
        {1, false, {1, 1, 1, 0, 0, 0, 1}, true, HairStyle::Global, HairColor::Purple},
        // Row 1 irons; the override drops ironing, so the straight hair stays.
        {2, false, {1, 1, 1, 0, 0, 0, 1}, true, HairStyle::Global, HairColor::Pink},
        {3, false, {0, 1, 1, 0, 0, 1, 0}, false, HairStyle::Ombre, HairColor::Pink},
        // Row 3 is straight-haired but irons: messy.
        {4, false, {1, 1, 1, 1, 0, 0, 1}, false, HairStyle::Global, HairColor::Sky_Blue},
        // Row 10 does not iron and keeps its straight hair.
        {11, false, {0, 1, 1, 0, 1, 0, 0}, true, HairStyle::Global, HairColor::Green},
        {5, true, {1, 1, 1, 1, 1, 1, 0}, false, HairStyle::Sombre, HairColor::Lime},
        // VIP keeps the extension from the first-levels set (0) and drops the prop.
        {1, true, {1, 1, 1, 1, 1, 0, 0}, false, HairStyle::Global, HairColor::Purple},
        {105, false, {1, 1, 1, 0, 0, 0, 0}, false, HairStyle::HalfNHalf, HairColor::Electric_Yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.vip ? " vip" : ""));
        // Level and VIP flag are both set for each row, since the instance is shared and a VIP
        // flag left on would change the next request.
        P().SetCurrentLevel(c.level);
        P().SetIS_VIP_LEVEL(c.vip);
        const CustomerRequest r = P().GetNextCustomerRequest();
        EXPECT_EQ(FlagsOf(r), c.flags);
        EXPECT_EQ(r.isStraightHair, c.straight);
        EXPECT_EQ(r.hairStyle, c.style);
        EXPECT_EQ(r.hairColor, c.color);
    }
}

TEST_F(ProgressRules, CustomerRequestOfADamagedLevelStillPicksARow) {
    // In C++ the remainder of a negative number is negative or zero, so a plain modulo could index
    // before the table. INT_MIN is included because subtracting one from it overflows.
    for (int level : {0, -1, -39, INT_MIN, INT_MAX}) {
        P().SetCurrentLevel(level);
        const CustomerRequest r = P().GetNextCustomerRequest();
        // Which row is picked is left open; the cut only has to be one of these three.
        EXPECT_TRUE(r.hairCut == HairCut::SC || r.hairCut == HairCut::UC || r.hairCut == HairCut::VC) << level;
    }
}

TEST_F(ProgressRules, NextUnlockInfo) {
    const Item none;
    // With span = upper - lower, the ratios are (level - lower) / span before the level and (level
    // + 1 - lower) / span once it is done. Level 38 lies between 36 and 39, which gives 2/3 and
    // 3/3. From level 39 on the span is zero, and both ratios are 0 instead of a division by zero.
    // With a multiplier of 1 no item is next and the lower bound is the level itself, so level 5
    // gives 0 and 1/34.
    const struct {
        int multiplier, level, lower;
        Item next;
        int upper;
        float progress, done;
    } cases[] = {
        {0, 1, 1, Item(HairStyle::Ombre), 3, 0.0f, 0.5f},
        {0, 2, 1, Item(HairStyle::Ombre), 3, 0.5f, 1.0f},
        {0, 3, 3, Item(HairStyle::Sombre), 5, 0.0f, 0.5f},
        {0, 4, 3, Item(HairStyle::Sombre), 5, 0.5f, 1.0f},
        {0, 5, 5, Item(HairStyle::Balayage), 6, 0.0f, 1.0f},
        {0, 6, 6, Item(HairColor::Green), 10, 0.0f, 0.25f},
        {0, 38, 36, Item(HairColor::Icy_Silver), 39, 2.0f / 3.0f, 1.0f},
        {0, 39, 39, none, 39, 0.0f, 0.0f},
        {0, 40, 39, none, 39, 0.0f, 0.0f},
        {0, 105, 39, none, 39, 0.0f, 0.0f},
        {1, 5, 5, none, 39, 0.0f, 1.0f / 34.0f},
        {1, 1, 1, none, 39, 0.0f, 1.0f / 38.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("multiplier " + std::to_string(c.multiplier) + " level " + std::to_string(c.level));
        P().SetLevelMultiplier(c.multiplier);
        // The level comes in as an argument but the pass count is read from the instance, so it
        // has to be set first.
        const UnlockInfo info = P().GetNextUnlockInfo(c.level);
        EXPECT_EQ(info.lower_bound, c.lower);
        EXPECT_EQ(info.nextItem, c.next);
        EXPECT_EQ(info.upper_bound, c.upper);
        EXPECT_FLOAT_EQ(info.unlockProgressRatio, c.progress);
        EXPECT_FLOAT_EQ(info.unlockDoneProgressRatio, c.done);
    }
}

// Sky_Blue does unlock at level 4 and is presented after level 3, but the progress towards the
// next item passes over it: level 3 aims at Sombre on 5, and level 4 still counts from 3. The
// range runs from below the first level to past the last unlock at 39.
TEST(ProgressRulesUnlocks, SkyBlueIsNeverTheNextItemNorALowerBound) {
    for (int level = -2; level <= 45; ++level) {
        EXPECT_NE(ProgressUtils::GetNextItemToUnlock(level, 0).first, Item(HairColor::Sky_Blue)) << level;
        EXPECT_NE(ProgressUtils::GetLevelOfLastItemUnlock(level), 4) << level;
    }
}

TEST(ProgressRulesUnlocks, WhatIsPresentedAfterALevel) {
    // What is presented after a level is what unlocks on the next one: Ombre unlocks at 3, so it
    // appears with 2 completed. Completing INT_MAX has no next level that fits in an int and must
    // give nothing. With a multiplier of 1 nothing is presented again.
    const struct {
        int completed, multiplier;
        Item item;
        Tool tool;
    } cases[] = {
        {1, 0, Item{}, Tool(Apron::ApronD)},
        {2, 0, Item(HairStyle::Ombre), Tool{}},
        {3, 0, Item(HairColor::Sky_Blue), Tool{}},
        {4, 0, Item(HairStyle::Sombre), Tool{}},
        {6, 0, Item{}, Tool(HandGlove::GloveD)},
        {37, 0, Item{}, Tool(Sprinker::SprinklerF)},
        {38, 0, Item(HairColor::Icy_Silver), Tool{}},
        {0, 0, Item(HairStyle::Global), Tool(HandGlove::GloveA)},
        {2, 1, Item{}, Tool{}},
        {1, 1, Item{}, Tool{}},
        {INT_MAX, 0, Item{}, Tool{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("completed " + std::to_string(c.completed) + " multiplier " + std::to_string(c.multiplier));
        EXPECT_EQ(ProgressUtils::GetItemToUnlockOnLevel(c.completed, c.multiplier), c.item);
        EXPECT_EQ(ProgressUtils::GetToolsToUnlockOnLevel(c.completed, c.multiplier), c.tool);
    }
}

TEST_F(ProgressRules, StatusesFollowTheLevelAndToolsTheWholePassCount) {
    // Styles are judged by the level within the pass, so Ombre is locked again at level 2 of the
    // second pass. Tools are judged by the running count: that same level is 105 + 2 = 107, well
    // past the 42 ApronG needs. Plum_Purple and Cute_Pink stay locked even on level 105.
    const struct {
        int level, multiplier;
        std::function<ItemStatus(const Progress&)> query;
        ItemStatus expected;
        const char* what;
    } cases[] = {
        {2, 0, [](const Progress& p) { return p.GetHairStyleStatus(HairStyle::Ombre); }, ItemStatus::Locked, "Ombre at 2"},
        {3, 0, [](const Progress& p) { return p.GetHairStyleStatus(HairStyle::Ombre); }, ItemStatus::Unlocked, "Ombre at 3"},
        {2, 1, [](const Progress& p) { return p.GetHairStyleStatus(HairStyle::Ombre); }, ItemStatus::Locked, "Ombre, second pass"},
        {2, 1, [](const Progress& p) { return p.GetApronStatus(Apron::ApronG); }, ItemStatus::Unlocked, "ApronG, second pass"},
        {41, 0, [](const Progress& p) { return p.GetApronStatus(Apron::ApronG); }, ItemStatus::Locked, "ApronG at 41"},
        {42, 0, [](const Progress& p) { return p.GetApronStatus(Apron::ApronG); }, ItemStatus::Unlocked, "ApronG at 42"},
        {1, 0, [](const Progress& p) { return p.GetGloveStatus(HandGlove::GloveA); }, ItemStatus::Unlocked, "GloveA at 1"},
        {6, 0, [](const Progress& p) { return p.GetGloveStatus(HandGlove::GloveD); }, ItemStatus::Locked, "GloveD at 6"},
        {11, 0, [](const Progress& p) { return p.GetSprinklerStatus(Sprinker::SprinklerD); }, ItemStatus::Unlocked, "SprinklerD at 11"},
        {4, 0, [](const Progress& p) { return p.GetHairColorStatus(HairColor::Sky_Blue); }, ItemStatus::Unlocked, "Sky_Blue at 4"},
        {3, 0, [](const Progress& p) { return p.GetHairColorStatus(HairColor::Sky_Blue); }, ItemStatus::Locked, "Sky_Blue at 3"},
        {105, 3, [](const Progress& p) { return p.GetHairColorStatus(HairColor::Plum_Purple); }, ItemStatus::Locked, "Plum_Purple"},
        {105, 0, [](const Progress& p) { return p.GetHairColorStatus(HairColor::Cute_Pink); }, ItemStatus::Locked, "Cute_Pink"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        P().SetCurrentLevel(c.level);
        P().SetLevelMultiplier(c.multiplier);
        EXPECT_EQ(c.query(P()), c.expected);
    }
}

TEST(ProgressRulesUnlocks, UnlockDayIsTheMilestoneOfTheUnlockLevel) {
    // Despite their names these return a milestone, not a level: Sky_Blue unlocks at level 4 and
    // gives 2, ApronG at 42 and gives 10. Colours that never unlock give 0, which cannot be
    // mistaken for a milestone because those start at 1.
    const struct {
        int got, want;
        const char* what;
    } cases[] = {
        {Progress::GetColorUnlockAtLevel(HairColor::Sky_Blue), 2, "Sky_Blue"},
        {Progress::GetColorUnlockAtLevel(HairColor::Icy_Silver), 9, "Icy_Silver"},
        {Progress::GetColorUnlockAtLevel(HairColor::Cute_Pink), 0, "Cute_Pink"},
        {Progress::GetColorUnlockAtLevel(HairColor::Plum_Purple), 0, "Plum_Purple"},
        {Progress::GetStyleUnlockAtLevel(HairStyle::Global), 1, "Global"},
        {Progress::GetStyleUnlockAtLevel(HairStyle::OneTwo), 6, "OneTwo"},
        {Progress::GetApronUnlockAtLevel(Apron::ApronG), 10, "ApronG"},
        {Progress::GetGloveUnlockAtLevel(HandGlove::GloveF), 8, "GloveF"},
        {Progress::GetSprinklerUnlockAtLevel(Sprinker::SprinklerA), 1, "SprinklerA"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST_F(ProgressRules, UpgradePricesClampToTheLastEntry) {
    // Level 1 reads the first price, and levels past the end keep the last one, so interior 40
    // costs the same 300 as interior 3. A floor level of 0 falls back to the first price, 200, and
    // is reported in the log.
    const struct {
        std::function<void(Progress&)> set;
        std::function<int(const Progress&)> price;
        int want;
        const char* what;
    } cases[] = {
        {[](Progress& p) { p.SetInteriorLevel(1); }, [](const Progress& p) { return p.GetInteriorPrice(); }, 100, "interior 1"},
        {[](Progress& p) { p.SetInteriorLevel(2); }, [](const Progress& p) { return p.GetInteriorPrice(); }, 200, "interior 2"},
        {[](Progress& p) { p.SetInteriorLevel(3); }, [](const Progress& p) { return p.GetInteriorPrice(); }, 300, "interior 3"},
        {[](Progress& p) { p.SetInteriorLevel(40); }, [](const Progress& p) { return p.GetInteriorPrice(); }, 300, "interior 40"},
        {[](Progress& p) { p.SetWallLevel(1); }, [](const Progress& p) { return p.GetWallPrice(); }, 150, "wall 1"},
        {[](Progress& p) { p.SetWallLevel(5); }, [](const Progress& p) { return p.GetWallPrice(); }, 350, "wall 5"},
        {[](Progress& p) { p.SetFloorLevel(2); }, [](const Progress& p) { return p.GetFloorPrice(); }, 300, "floor 2"},
        {[](Progress& p) { p.SetFloorLevel(INT_MAX); }, [](const Progress& p) { return p.GetFloorPrice(); }, 400, "floor max"},
        {[](Progress& p) { p.SetFloorLevel(0); }, [](const Progress& p) { return p.GetFloorPrice(); }, 200, "floor 0 (damaged)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        c.set(P());
        EXPECT_EQ(c.price(P()), c.want);
        // Rows share one instance, so the floor 0 row has to stay last: a wall or interior row
        // after it would still see FloorLevel() == 0 and wrongly expect a warning.
        EXPECT_EQ(log.lines().empty(), P().FloorLevel() != 0) << "only the damaged level is reported";
    }
}

TEST_F(ProgressRules, RewardAndLikesFigures) {
    P().SetCurrentVipLevel(1);
    // The fresh instance has no completed passes, so this is 85 * 1 + 115. The likes below count
    // the level and not the VIP level: 50 * 1 + 250.
    EXPECT_EQ(ProgressUtils::GetVipLevelReward(), 200);
    EXPECT_EQ(P().GetInstaLikes(), 300);

    P().SetLevelMultiplier(2);
    P().SetCurrentLevel(105);
    P().SetCurrentVipLevel(3);
    // 8925 is 85 * 105, the share of one full pass, so the total is 17850 + 255 + 115 = 18220. In
    // the same way 5250 is 50 * 105, and the likes come to 16000.
    EXPECT_EQ(ProgressUtils::GetVipLevelReward(), 8925 * 2 + 85 * 3 + 115);
    EXPECT_EQ(P().GetInstaLikes(), 5250 * 2 + 50 * 105 + 250);

    // A damaged pass count saturates instead of overflowing.
    P().SetLevelMultiplier(INT_MAX);
    EXPECT_EQ(ProgressUtils::GetVipLevelReward(), INT_MAX);
    EXPECT_EQ(P().GetInstaLikes(), INT_MAX);
}

TEST(ProgressRulesColours, ValidNotationsParseEachPairOver255) {
    LogCapture log;
    // Six digits leave alpha at 1; with eight, the last pair is the alpha, as in 80 giving 128 /
    // 255 below. CC is 12 * 16 + 12 = 204.
    EXPECT_EQ(Progress::GetHexColor("#CC39C9"), tressel::Color(204 / 255.0f, 57 / 255.0f, 201 / 255.0f, 1.0f));
    EXPECT_EQ(Progress::GetHexColor("#cc39c9"), Progress::GetHexColor("#CC39C9"));
    EXPECT_EQ(Progress::GetHexColor("#00000080"), tressel::Color(0, 0, 0, 128 / 255.0f));
    EXPECT_EQ(Progress::GetHairHexColor(HairColor::Green), Progress::GetHexColor("#5ab814"));
    EXPECT_EQ(Progress::GetBaseHairHexColor(BaseColor::Color5), tressel::Color(0x90 / 255.0f, 0x0D / 255.0f, 0x0D / 255.0f, 1.0f));
    EXPECT_TRUE(log.lines().empty());
}

TEST(ProgressRulesColours, BadNotationsGiveOpaqueWhiteAndADiagnostic) {
    // Several of these have a valid length of 7 or 9 bytes and must fail on their digits alone.
    // The full-width letters take three bytes each in UTF-8, so that text is also 7 bytes long.
    // The sign and the space are there because common number parsers accept them. The NUL text is
    // split in two so that \0 does not absorb the 4 and 5 as octal digits, and its explicit length
    // keeps the bytes after the NUL.
    const std::string cases[] = {"",          "#",          "CC39C9",     "CC39C9FF", "#CC39C",    "#CC39C9F",
                                 "#CC39C9FF0", "#GG0000",    "#12 456",    "#-12345",  "#CC39C9FG", "##C39C9",
                                 "#ｃｃ",       std::string("#12\0" "456", 7), "#CC39C9FF00", "red"};
    for (const auto& text : cases) {
        LogCapture log;
        EXPECT_EQ(Progress::GetHexColor(text), tressel::Color::white()) << text;
        // Exactly one line for each bad text, however many of its digits are wrong.
        EXPECT_EQ(log.lines().size(), 1u) << text;
    }
}

} // namespace
} // namespace tressel
