/*
 * Checks the tip jar shown at the end of a day: when its skip control appears, what a watched
 * advertisement pays, which day it names, and how the present box hides the offer until it is
 * tapped open. Each test reaches the phase through the shared fixture and advances simulated time
 * around the screen's delays. The box and the jar work on the same controls: opening the box
 * reveals the watch control and sets the skip label. The longest test shows the jar twice in one
 * scene to prove that nothing of the first day is left over.
 */
#include "RewardScreensFixture.h"
#include "rewards/PresentAnimator.h"
#include "rewards/TipJarUi.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::RewardScreens;

TEST(TipJarUi, SkipControlWaitsTwoSeconds) {
    RewardScreens f(3);
    ASSERT_TRUE(f.reach(RewardPhase::TipJar));
    auto* ui = f.ui<TipJarUi>();
    // The two checks fall at 1.95 s and 2.05 s, on either side of the two-second wait.
    f.seconds(1.95);
    EXPECT_FALSE(RewardScreens::shown(ui->btn_skip));
    f.seconds(0.1);
    EXPECT_TRUE(RewardScreens::usable(ui->btn_skip));
}

TEST(TipJarUi, AWatchedAdvertisementPaysThreeHundredOnceAndEndsThePhaseAboutTwoAndAHalfSecondsLater) {
    RewardScreens f(3, false, {}, true);
    ASSERT_TRUE(f.reach(RewardPhase::TipJar));
    auto* ui = f.ui<TipJarUi>();
    const int before = f.coins();
    // Called directly because the control is still hidden in the closed box, where a press would
    // be refused.
    ui->WatchAd();
    EXPECT_EQ(f.coins(), before + 300) << "paid when the reward is reported";
    EXPECT_FALSE(ui->btn_watchAd->getComponent<Button>()->interactable);
    // 0.5 s, ten 0.1 s steps, then 1 s.
    f.seconds(2.45);
    EXPECT_TRUE(f.showing(RewardPhase::TipJar));
    f.seconds(0.1);
    EXPECT_FALSE(f.showing(RewardPhase::TipJar));
    EXPECT_EQ(f.coins(), before + 300) << "and only once";
}

TEST(TipJarUi, WithoutAReadyAdvertisementTheWatchControlIsUnusableAndTheImpressionSaysSo) {
    for (bool ready : {false, true}) {
        RewardScreens f(3, false, {}, ready);
        ASSERT_TRUE(f.reach(RewardPhase::TipJar));
        auto* ui = f.ui<TipJarUi>();
        // The flag is read from the button itself, since the box is closed and a check for a
        // usable control would fail in both rounds.
        EXPECT_EQ(ui->btn_watchAd->getComponent<Button>()->interactable, ready);
        const auto impressions = RewardScreens::events("rvImpression");
        ASSERT_FALSE(impressions.empty());
        // Screens passed on the way may log impressions too, so only the latest one is taken as
        // the jar's.
        const std::string& last = impressions.back();
        EXPECT_NE(last.find("\"location\":\"tipJar\""), std::string::npos) << last;
        EXPECT_NE(last.find(std::string("\"adReady\":") + (ready ? "1" : "0")), std::string::npos) << last;
    }
}

TEST(TipJarUi, TheDayShownIsTheFinishedLevelsOverPasses) {
    struct Case {
        int finished;
        int multiplier;
        const char* text;
    };
    // Levels 3 and 10 end days 1 and 3. One completed pass adds 22 days, so level 3 in the second
    // pass ends day 1 + 22 = 23.
    for (const Case& c : {Case{3, 0, "Day 1 complete"}, Case{10, 0, "Day 3 complete"}, Case{3, 1, "Day 23 complete"}}) {
        RewardScreens f(c.finished, false, [&](Progress& p) { p.SetLevelMultiplier(c.multiplier); });
        ASSERT_TRUE(f.reach(RewardPhase::TipJar));
        EXPECT_EQ(f.ui<TipJarUi>()->txt_dayNumber->text, c.text);
        EXPECT_EQ(f.ui<TipJarUi>()->txt_coins->text, "300");
    }
}

TEST(TipJarUi, ThePresentBoxOffersTheJarsControlsOnceOpened) {
    for (bool ready : {false, true}) {
        SCOPED_TRACE(ready ? "ready" : "not ready");
        RewardScreens f(3, false, {}, ready);
        ASSERT_TRUE(f.reach(RewardPhase::TipJar));
        auto* ui = f.ui<TipJarUi>();
        auto* box = ui->gameObject()->getComponentInChildren<PresentAnimator>();
        ASSERT_NE(box, nullptr);
        f.seconds(0.1);
        EXPECT_FALSE(RewardScreens::shown(ui->btn_watchAd)) << "the offer is inside the box";
        ASSERT_TRUE(RewardScreens::press(box->gameObject()->find("tapArea")));
        // Gives the opening time to finish; the controls are only checked once the box reports
        // itself open.
        f.seconds(1.1);
        EXPECT_TRUE(box->IsOpen());
        EXPECT_EQ(RewardScreens::usable(ui->btn_watchAd), ready);
        EXPECT_EQ(ui->btn_skip->getComponentInChildren<TextEngineText>(true)->text, ready ? "Miss Out" : "Close");
        if (ready) {
            const int before = f.coins();
            ASSERT_TRUE(RewardScreens::press(ui->btn_watchAd));
            // The coins arrive with the press, with no time run in between, because the recorded
            // advertisement is answered at once.
            EXPECT_EQ(f.coins(), before + 300);
            EXPECT_FALSE(RewardScreens::shown(ui->btn_watchAd));
        } else {
            // Together with the 0.1 s and 1.1 s before, this makes 2.2 s since the jar appeared,
            // past the skip control's two-second wait.
            f.seconds(1.0);
            ASSERT_TRUE(RewardScreens::press(ui->btn_skip));
        }
        f.seconds(3.0);
        EXPECT_FALSE(f.showing(RewardPhase::TipJar));
    }
}

// The jar of a later day comes with its box closed and its offer reachable, whatever the day
// before did with it: watched, skipped, or offered with no advertisement ready.
TEST(TipJarUi, EveryDaysBoxComesClosedWithItsOfferInside) {
    enum class Before { Watched, Skipped, NotReady };
    for (Before before : {Before::Watched, Before::Skipped, Before::NotReady}) {
        SCOPED_TRACE(static_cast<int>(before));
        // Only the last case starts its first day without an advertisement; the second day has one
        // in every case.
        RewardScreens f(3, false, {}, before != Before::NotReady);
        ASSERT_TRUE(f.reach(RewardPhase::TipJar));
        auto* ui = f.ui<TipJarUi>();
        auto* box = ui->gameObject()->getComponentInChildren<PresentAnimator>();
        GameObject* lid = box->gameObject()->find("tapArea");
        f.seconds(0.1);
        ASSERT_TRUE(RewardScreens::press(lid));
        f.seconds(1.1);
        ASSERT_TRUE(box->IsOpen());
        if (before == Before::Watched) ASSERT_TRUE(RewardScreens::press(ui->btn_watchAd));
        else {
            f.seconds(2.0);
            ASSERT_TRUE(RewardScreens::press(ui->btn_skip));
        }
        // Longer than the 2.5 s that a watched advertisement needs to end the phase, so one wait
        // serves all three cases.
        f.seconds(4.0);
        ASSERT_FALSE(f.showing(RewardPhase::TipJar));

        // The last customer of the next day, with an advertisement ready.
        f.setAdReady(true);
        // Day 1 ended with level 3; level 6 is the last of day 2, so a jar is due again. The ui,
        // box and lid pointers from the first day are used again below, so the second start has to
        // keep those objects.
        Progress::Instance().SetCurrentLevel(6);
        ASSERT_TRUE(f.reach(RewardPhase::TipJar));
        f.seconds(0.1);
        // All that opening changed must be back: state, open flag, hidden offer, visible hint and
        // hidden contents. A leftover from the first day would leave the offer out of reach or
        // already on view.
        EXPECT_EQ(box->State(), presentStates::Idle);
        EXPECT_FALSE(box->IsOpen());
        EXPECT_FALSE(box->Countinue);
        EXPECT_FALSE(RewardScreens::shown(ui->btn_watchAd)) << "the offer is inside the box";
        EXPECT_TRUE(RewardScreens::shown(box->txt_tapToOpen));
        for (const Ref<GameObject>& item : box->Items()) EXPECT_FALSE(RewardScreens::shown(item.get()));
        ASSERT_TRUE(RewardScreens::press(lid)) << "one tap opens it";
        f.seconds(1.1);
        EXPECT_TRUE(box->IsOpen());
        EXPECT_TRUE(RewardScreens::usable(ui->btn_watchAd));
        EXPECT_EQ(ui->btn_skip->getComponentInChildren<TextEngineText>(true)->text, "Miss Out");
        // Read again here, since the first day may have paid coins of its own.
        const int coins = f.coins();
        ASSERT_TRUE(RewardScreens::press(ui->btn_watchAd));
        EXPECT_EQ(f.coins(), coins + 300);
    }
}

TEST(TipJarUi, ThePresentBoxReactsToThePointerOverItsLid) {
    RewardScreens f(3);
    ASSERT_TRUE(f.reach(RewardPhase::TipJar));
    auto* box = f.ui<TipJarUi>()->gameObject()->getComponentInChildren<PresentAnimator>();
    f.seconds(1.5); // the camera settles on the view the rewards are seen from
    // The lid's centre is taken only now, because a point taken while the camera still moved would
    // no longer lie on the lid.
    const Vec2 lid = box->gameObject()->find("tapArea")->getComponent<Button>()->rect.center();
    InputFrame over;
    // Only a position is given and no press, so the box should react to hovering without opening.
    over.pointerPosition = lid;
    f.runner.input().queue(over);
    f.seconds(0.1);
    EXPECT_EQ(box->State(), presentStates::MouseOver);
    InputFrame away;
    away.pointerPosition = {30, 30};
    f.runner.input().queue(away);
    f.seconds(0.1);
    EXPECT_EQ(box->State(), presentStates::Idle);
}

} // namespace
} // namespace tressel
