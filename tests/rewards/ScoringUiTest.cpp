/*
 * Runs the scoring screen in simulated time and checks stars, payouts, advertisement offers, the
 * rating request and the unlock progress, then the moving multiplier bar that shares the screen. A
 * test builds a level, walks its rewards to the scoring phase, lets seconds pass and reads the
 * screen's controls and the player's coins. The base payout arrives by itself during the first
 * sequence. After that the phase ends either through the skip control or through a rewarded
 * advertisement, whose second coin flight closes it. Coins are therefore compared from a value
 * read after the phase is reached and before time runs.
 */
#include "RewardScreensFixture.h"
#include "platform/Animator.h"
#include "platform/Ui.h"
#include "progression/ProgressUtils.h"
#include "rewards/PlayableVideoAd.h"
#include "rewards/ScoringUi.h"

#include <gtest/gtest.h>

#include <climits>

namespace tressel {
namespace {

using testing::RewardScreens;

// Counts stars that are active together with all their parents, so a hidden screen gives 0
// whatever the state of the star objects themselves.
int starsShown(const ScoringUi& ui) {
    int n = 0;
    for (GameObject* s : ui.stars) n += RewardScreens::shown(s) ? 1 : 0;
    return n;
}

// Long enough for the whole sequence: progress, stars, the coin flight and the skip control.
constexpr double kWholeSequence = 8.0;

TEST(ScoringUi, StarsAndCoinsByLevelColourMatchAndVip) {
    struct Case {
        const char* what;
        int level; // the level just finished
        int multiplier;
        bool vip;
        int vipLevel;
        int starCredit; // matched colour picks; -1: as the request leaves it
        int stars;
        int coins;
    };
    // Regular levels pay 5 for each level up to the next one, plus 60 with three stars or 55 with
    // two: level 2 with the wrong colour gives 5 * 3 + 55 = 70. A completed pass adds 105 levels,
    // so level 4 in the second pass counts as 109 and pays 5 * 110 + 55 = 605. VIP levels pay 85 *
    // vipLevel + 115, which is 200 for the first, and a completed pass adds 105 * 85 = 8925.
    for (const Case& c : {
             Case{"level 1 always has three", 1, 0, false, 0, 0, 3, 5 * 2 + 60},
             Case{"level 2 with the wrong colour", 2, 0, false, 0, 0, 2, 5 * 3 + 55},
             Case{"level 2 with the right colour", 2, 0, false, 0, 1, 3, 5 * 3 + 60},
             Case{"two matching picks", 4, 0, false, 0, 2, 3, 5 * 5 + 60},
             Case{"wrong colour on level 4", 4, 0, false, 0, 0, 2, 5 * 5 + 55},
             Case{"no colouring requested", 30, 0, false, 0, -1, 3, 5 * 31 + 60},
             Case{"second pass counts the running level", 4, 1, false, 0, 0, 2, 5 * 110 + 55},
             Case{"the wrap makes it level 1 again", 105, 0, false, 0, 0, 3, 5 * 106 + 60},
             Case{"first VIP level", 3, 0, true, 1, 0, 0, 200},
             Case{"VIP in the second pass", 3, 1, true, 2, 0, 0, 8925 + 85 * 2 + 115},
         }) {
        SCOPED_TRACE(c.what);
        RewardScreens f(c.level, c.vip, [&](Progress& p) {
            p.SetLevelMultiplier(c.multiplier);
            p.SetCurrentVipLevel(c.vipLevel);
        });
        // The credit is set between start and play, so it replaces what the request gave; -1
        // leaves that value alone.
        ASSERT_TRUE(f.reach(RewardPhase::Scoring, c.starCredit));
        // Read once the screen is up, so the difference holds only what this screen pays.
        const int before = f.coins();
        f.seconds(kWholeSequence);
        auto* ui = f.ui<ScoringUi>();
        EXPECT_EQ(starsShown(*ui), c.stars);
        EXPECT_EQ(f.coins() - before, c.coins);
        EXPECT_EQ(ui->txt_coins->text, std::to_string(c.coins));
        EXPECT_EQ(RewardScreens::shown(ui->vipPanel), c.vip);
        if (c.vip) {
            EXPECT_FALSE(RewardScreens::shown(ui->progress)) << "no unlock progress after a VIP level";
        }
        EXPECT_EQ(RewardScreens::shown(ui->normalPanel), !c.vip);
        EXPECT_TRUE(RewardScreens::usable(ui->btn_skip));
        EXPECT_TRUE(f.showing(RewardPhase::Scoring)) << "the screen waits for a control";
    }
}

TEST(ScoringUi, SkippingPaysOnceWatchingTwice) {
    struct Case {
        const char* what;
        bool vip;
        bool watch;
        bool rewarded;
        int paid;
    };
    // Two stars on level 2: 15 + 55 = 70, so a watched advertisement brings the total to 140. The
    // VIP rows start from 200 and reach 1200.
    const int regular = 5 * 3 + 55;
    for (const Case& c : {
             Case{"skip", false, false, true, regular},
             Case{"watch", false, true, true, 2 * regular},
             Case{"watch without the reward", false, true, false, regular},
             Case{"VIP skip", true, false, true, 200},
             Case{"VIP watch pays five VIP rewards more", true, true, true, 200 + 5 * 200},
         }) {
        SCOPED_TRACE(c.what);
        RewardScreens f(2, c.vip, [](Progress& p) { p.SetCurrentVipLevel(1); }, true);
        Services::recorder().rewardResult = c.rewarded;
        ASSERT_TRUE(f.reach(RewardPhase::Scoring, 0));
        const int before = f.coins();
        // The base payout lands in this stretch, before either control is used. Watching therefore
        // adds to it and does not replace it.
        f.seconds(kWholeSequence);
        auto* ui = f.ui<ScoringUi>();
        if (c.watch) {
            ASSERT_TRUE(RewardScreens::press(c.vip ? ui->btn_VipWatchAd : ui->btn_watchAd));
            // Without the reward there is no second flight, so the skip control has to stay for
            // the player to leave by.
            if (c.rewarded) {
                EXPECT_FALSE(RewardScreens::shown(ui->btn_skip)) << "the paid flight ends the phase itself";
                EXPECT_FALSE(RewardScreens::usable(c.vip ? ui->btn_VipWatchAd : ui->btn_watchAd)) << "one reward a showing";
            }
            f.seconds(kWholeSequence);
        }
        // After a rewarded advertisement the phase has already ended by itself; in the other rows
        // the skip control has to end it.
        if (f.showing(RewardPhase::Scoring)) {
            EXPECT_TRUE(RewardScreens::press(ui->btn_skip));
            f.seconds(0.1);
        }
        EXPECT_FALSE(f.showing(RewardPhase::Scoring));
        EXPECT_EQ(f.coins() - before, c.paid);
        EXPECT_EQ(starsShown(*ui), 0) << "the stars go with the screen";
    }
}

TEST(ScoringUi, CoinsAtTheTopOfTheRangeStayThere) {
    // A record from far later passes: the VIP reward and five of it are past what an int holds.
    RewardScreens f(3, true, [](Progress& p) {
        // At 8925 a pass, 300000 passes come to 2677500000, above the int limit of 2147483647, so
        // the reward has to be capped before it is added.
        p.SetLevelMultiplier(300000);
        // Only 10 below the limit, so the sum of balance and reward has to be capped as well as
        // the reward itself.
        p.SetCurrency(INT_MAX - 10);
    }, true);
    ASSERT_TRUE(f.reach(RewardPhase::Scoring));
    f.seconds(kWholeSequence);
    auto* ui = f.ui<ScoringUi>();
    EXPECT_EQ(f.coins(), INT_MAX);
    ASSERT_TRUE(RewardScreens::press(ui->btn_VipWatchAd));
    // The amount grows on the press and is checked before the flight, apart from the balance it is
    // later added to.
    EXPECT_EQ(ui->winAmount, INT_MAX);
    f.seconds(kWholeSequence);
    EXPECT_EQ(f.coins(), INT_MAX);
}

TEST(ScoringUi, TheAdvertisementsCoinsAndThePhaseEndComeWithTheSecondFlight) {
    RewardScreens f(2, false, {}, true);
    ASSERT_TRUE(f.reach(RewardPhase::Scoring, 0));
    f.seconds(kWholeSequence);
    auto* ui = f.ui<ScoringUi>();
    // Read after the base payout has landed, so only the advertisement's coins can change it.
    const int before = f.coins();
    ASSERT_TRUE(RewardScreens::press(ui->btn_watchAd));
    // 0.8 s before the coins, ten 0.1 s steps, 1.3 s more: 3.1 s.
    f.seconds(3.0);
    // At 3.0 s the flight is a tenth of a second short of its end: nothing may be paid yet and the
    // phase must still be up.
    EXPECT_EQ(f.coins(), before);
    EXPECT_TRUE(f.showing(RewardPhase::Scoring));
    // This brings the total to 3.2 s, just past the end, where coins and phase change together.
    f.seconds(0.2);
    EXPECT_EQ(f.coins(), before + ui->winAmount);
    EXPECT_FALSE(f.showing(RewardPhase::Scoring));
    EXPECT_EQ(RewardScreens::events("rvWatched").size(), 1u);
}

TEST(ScoringUi, WithoutAReadyAdvertisementTheWatchControlIsShownButUnusable) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        RewardScreens f(2, false, {}, ready);
        ASSERT_TRUE(f.reach(RewardPhase::Scoring, 0));
        f.seconds(kWholeSequence);
        auto* ui = f.ui<ScoringUi>();
        EXPECT_TRUE(RewardScreens::shown(ui->btn_watchAd));
        EXPECT_EQ(RewardScreens::usable(ui->btn_watchAd), ready);
        EXPECT_FALSE(RewardScreens::shown(ui->playableAdBtn_normal->gameObject())) << "the bar makes way for the control";
        // Other screens log the same event under their own location, so only the scoring screen's
        // lines are kept before counting.
        std::vector<std::string> impressions;
        for (const auto& line : RewardScreens::events("rvImpression"))
            if (line.find("\"location\":\"scoringState\"") != std::string::npos) impressions.push_back(line);
        ASSERT_EQ(impressions.size(), 1u) << "one offer a showing";
        EXPECT_NE(impressions[0].find(std::string("\"adReady\":") + (ready ? "1" : "0")), std::string::npos) << impressions[0];
        EXPECT_NE(impressions[0].find("\"lastMissionID\":2"), std::string::npos) << "the level just finished";
        EXPECT_NE(impressions[0].find("\"location\":\"scoringState\""), std::string::npos);
    }
}

TEST(ScoringUi, RateUsComesOnTheLevelsAfterOneFourAndEveryTenFromFourteen) {
    std::vector<int> asked;
    for (int level = 1; level <= 45; ++level)
        if (ScoringUi::AsksForRating(level)) asked.push_back(level);
    // The argument is the level about to be played: 2 follows level 1, 5 follows level 4, 15
    // follows level 14, and then every tenth.
    EXPECT_EQ(asked, (std::vector<int>{2, 5, 15, 25, 35, 45}));
    // Finishing level 1 makes the check run on 2, which asks; finishing level 2 makes it run on 3,
    // which does not.
    for (int finished : {1, 2}) {
        RewardScreens f(finished);
        ASSERT_TRUE(f.reach(RewardPhase::Scoring));
        f.seconds(kWholeSequence);
        EXPECT_EQ(Services::transcript().count("ShowRateUs"), finished == 1 ? 1u : 0u) << "after level " << finished;
    }
}

TEST(ScoringUi, UnlockProgressRunsToJustPastTheTargetOrIsHiddenWhenNothingIsLeft) {
    struct Case {
        int finished;
        bool shown;
        float target; // done ratio of the level just finished
        float step;
        const char* item;
    };
    // The bar advances by step until it is no longer below the target, so it may end up to one
    // step beyond. With steps of 0.02 from 0, a target of 0.25 is first passed at 0.26.
    for (const Case& c : {
             Case{2, true, 1.0f, 0.05f, "Ombre"},   // 0.5 to 1: the bar fills
             Case{6, true, 0.25f, 0.02f, "Green"},  // 0 to a quarter
             Case{39, false, 0, 0, ""},              // everything unlocked
         }) {
        SCOPED_TRACE("after level " + std::to_string(c.finished));
        RewardScreens f(c.finished);
        ASSERT_TRUE(f.reach(RewardPhase::Scoring));
        f.seconds(kWholeSequence);
        auto* ui = f.ui<ScoringUi>();
        EXPECT_EQ(RewardScreens::shown(ui->progress), c.shown);
        EXPECT_EQ(starsShown(*ui), c.finished == 1 ? 3 : 2) << "the stars come either way";
        if (!c.shown) continue;
        const float fill = ui->progressBar->fillAmount;
        // A full bar must stop at exactly 1, with no overshoot in the fill or in the percentage.
        if (c.target >= 1) {
            EXPECT_EQ(fill, 1.0f);
            EXPECT_EQ(ui->txt_percentage->text, "100%");
        } else {
            EXPECT_GT(fill, c.target);
            // The small extra term absorbs the rounding that builds up when many float steps are
            // added.
            EXPECT_LE(fill, c.target + c.step + 1e-4f);
            // The percentage is cut off, not rounded, and it follows the fill reached rather than
            // the target.
            EXPECT_EQ(ui->txt_percentage->text, std::to_string(static_cast<int>(fill * 100)) + "%");
        }
        // Ombre is a hair style and Green a colour; each has its own image, and the other one must
        // stay hidden.
        const bool style = std::string(c.item) == "Ombre";
        EXPECT_EQ(RewardScreens::shown(ui->img_style->gameObject()), style);
        EXPECT_EQ(RewardScreens::shown(ui->img_color->gameObject()), !style);
        const Image* img = style ? ui->img_style : ui->img_color;
        ASSERT_NE(img->sprite, nullptr);
        EXPECT_EQ(img->sprite->name, c.item);
    }
}

TEST(PlayableVideoAd, ZonesByPointerPosition) {
    struct Case {
        float x;
        int multiplier; // 0: no zone
        int blink;
    };
    // The middle zone includes both its edges, -50 and 50. On the left a zone includes its outer
    // edge, so -150 is still 4X and -350 still 2X. On the right the outer edge belongs to no zone:
    // 150, 250 and 350 give nothing, while 151 is already 3X. The blinking label runs from 1 to 5
    // from the left 3X to the right 3X, and is 0 for 2X on either side.
    for (const Case& c : {Case{0, 5, 3},      Case{-50, 5, 3},    Case{50, 5, 3},     Case{-50.5f, 4, 2}, Case{-150, 4, 2},
                          Case{50.5f, 4, 4},  Case{149, 4, 4},    Case{150, 0, 0},    Case{-150.5f, 3, 1}, Case{-250, 3, 1},
                          Case{151, 3, 5},    Case{250, 0, 0},    Case{-251, 2, 0},   Case{-350, 2, 0},    Case{251, 2, 0},
                          Case{349.9f, 2, 0}, Case{350, 0, 0},    Case{-351, 0, 0}}) {
        const auto zone = PlayableVideoAd::ZoneAt(c.x);
        ASSERT_EQ(zone.has_value(), c.multiplier != 0) << c.x;
        if (!zone) continue;
        EXPECT_EQ(zone->multiplier, c.multiplier) << c.x;
        EXPECT_EQ(zone->blinkingLabel, c.blink) << c.x;
        EXPECT_EQ(zone->label, "CLAIM " + std::to_string(c.multiplier) + "X") << c.x;
    }
}

TEST(PlayableVideoAd, ThePointerRunsAcrossTheZonesUntilReadThenStops) {
    // After level 6 the bar stays up for 1.35 s, until the watch control takes its place.
    RewardScreens f(6);
    ASSERT_TRUE(f.reach(RewardPhase::Scoring));
    PlayableVideoAd* bar = f.ui<ScoringUi>()->playableAdBtn_normal;
    ASSERT_TRUE(bar->move);
    // Three quarters of a sweep from the left end: in the right middle zone.
    f.seconds(0.75);
    // A sweep covers -350 to 350 in one second, so 0.75 s gives -350 + 0.75 * 700 = 175. One frame
    // moves the pointer almost 12, and the tolerance allows about half of that.
    const float x = bar->pointer->localPosition().x;
    EXPECT_NEAR(x, 175, 6);
    EXPECT_EQ(bar->txt_multiplier->text, "CLAIM 3X") << "the label follows the pointer";
    // Reading the position also stops the bar, freezes its animator and sets the matching label
    // blinking, so the pointer and its text are checked first. The result is 2 in the zone
    // labelled 3X.
    EXPECT_EQ(bar->CheckPosition(), 2);
    EXPECT_FALSE(bar->move);
    EXPECT_EQ(bar->barAnimator->speed, 0.0f);
    EXPECT_EQ(bar->multiplierTexts[5]->getComponent<Animator>()->currentState(), "blink") << "the right 3X";
    f.seconds(0.2);
    EXPECT_EQ(bar->pointer->localPosition().x, x) << "stopped where it was read";
    // The bar goes on from where it stopped. A tenth of a second adds about 70, to roughly 245,
    // still short of the right end, so the larger x below cannot be spoiled by the pointer turning
    // back. The test has then used 1.05 s of the bar's 1.35 s.
    bar->ActivateBar();
    f.seconds(0.1);
    EXPECT_TRUE(bar->move);
    EXPECT_GT(bar->pointer->localPosition().x, x) << "running on";
}

} // namespace
} // namespace tressel
