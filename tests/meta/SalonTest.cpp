/*
 * Checks the salon upgrade screen and the salon it changes: which way of paying each of three
 * tracks offers, what an upgrade costs and logs, and which pieces and materials the stored levels
 * put on show. Most tests start a full scene with prepared progress, enter the salon state, run
 * frames and compare short strings that sum up a track's buttons. Coins and levels live in the
 * shared progress, free upgrades in the preferences and ad readiness in a static flag that the
 * screen polls. Time therefore has to pass before a change of readiness can be seen.
 */
#include "MetaScreensFixture.h"
#include "meta/SalonState.h"
#include "meta/SalonUi.h"
#include "platform/Animator.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/ParticleSystem.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "play/AutoPlayer.h"
#include "shared/IsAdAvailable.h"
#include "shared/RewardAdsChecker.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::MetaScreens;

constexpr SalonTrack kTracks[] = {SalonTrack::Interior, SalonTrack::Wall, SalonTrack::Floor};

// The widgets of one track, borrowed from the screen, so that a check can loop over tracks instead
// of naming twelve fields.
struct Buttons {
    Button* buy;
    Button* watch;
    Button* free;
    GameObject* arrow;
};

// The name of the look a surface wears ("WallC"); empty for the look it was built with.
std::string look(GameObject* o) {
    const MaterialPtr m = o->getComponent<Renderer>()->sharedMaterial();
    // A null material gives "none", which keeps it apart from the empty name of the built look.
    return m ? m->name() : "none";
}

// Floor leaves the switch and is served by the last return, so the function returns a value on
// every path.
Buttons of(SalonUi* ui, SalonTrack t) {
    switch (t) {
    case SalonTrack::Interior:
        return {ui->btn_buyInterior, ui->btn_watchAdInterior, ui->btn_freeInterior, ui->bouncingArrowInterior};
    case SalonTrack::Wall: return {ui->btn_buyWall, ui->btn_watchAdWall, ui->btn_freeWall, ui->bouncingArrowWall};
    case SalonTrack::Floor: break;
    }
    return {ui->btn_buyFloor, ui->btn_watchAdFloor, ui->btn_freeFloor, ui->bouncingArrowFloor};
}

// A button can be on screen yet not pressable, so both conditions are needed. A null button counts
// as not usable.
bool usable(const Button* b) { return MetaScreens::shown(b) && b->interactable; }
// The tint sits on the image of the button's parent, not on the button itself, and must match this
// half grey exactly.
bool grey(const Button* b) { return b->gameObject()->parent()->getComponent<Image>()->color == Color(0.5f, 0.5f, 0.5f, 1); }

// What a player sees of a track: the one usable way to upgrade ("buy", "watch", "free"),
// "-" when none, and "+" when the attention arrow shows.
std::string offer(SalonUi* ui, SalonTrack t) {
    const Buttons b = of(ui, t);
    // The order matters if two buttons were usable at once: buy would hide watch, and watch would
    // hide free.
    std::string s = usable(b.buy) ? "buy" : usable(b.watch) ? "watch" : usable(b.free) ? "free" : "-";
    if (MetaScreens::shown(b.arrow)) s += "+";
    return s;
}

// The field order is what the brace lists below rely on: {100, 0, 1, 1, 1} means 100 coins, no
// free upgrade and all three tracks at level 1.
struct Stored {
    int coins, free, interior, wall, floor;
};

void prepare(Progress& p, const Stored& s) {
    p.SetCurrency(s.coins);
    p.SetInteriorLevel(s.interior);
    p.SetWallLevel(s.wall);
    p.SetFloorLevel(s.floor);
    // Free upgrades are kept in the preferences under the screen's own key, not in Progress with
    // the rest.
    Prefs::store().setInt(SalonUi::kFreeUpgradesKey, s.free);
}

// At level 1 the prices are 100, 150 and 200, so 100 coins make only the interior affordable and
// 99 make none. A free upgrade wins over coins and ads, and a track at its last level (6 for the
// interior, 5 for wall and floor) offers nothing, even with coins, free upgrades and an ad at
// hand.
TEST(Salon, EachTrackOffersCoinsFreeOrAnAdvertisementByCoinsFreeUpgradesAndReadiness) {
    struct Case {
        const char* what;
        Stored stored;
        bool adReady;
        const char* interior;
        const char* wall;
        const char* floor;
    };
    for (const Case& c : {
             Case{"nothing to pay with", {0, 0, 1, 1, 1}, false, "-", "-", "-"},
             Case{"an ad ready", {0, 0, 1, 1, 1}, true, "watch", "watch", "watch"},
             Case{"exactly the interior's price", {100, 0, 1, 1, 1}, false, "buy+", "-", "-"},
             Case{"one coin short of the interior", {99, 0, 1, 1, 1}, true, "watch", "watch", "watch"},
             Case{"the third prices and on", {400, 0, 3, 4, 3}, false, "buy+", "buy+", "buy+"},
             Case{"one free upgrade beats coins", {1000, 1, 1, 1, 1}, true, "free+", "free+", "free+"},
             Case{"maxed tracks", {1000, 2, 6, 5, 5}, true, "-", "-", "-"},
             Case{"interior maxed only", {1000, 0, 6, 4, 4}, true, "-", "buy+", "buy+"},
             Case{"one below the last", {1000, 0, 5, 4, 4}, false, "buy+", "buy+", "buy+"},
         }) {
        SCOPED_TRACE(c.what);
        MetaScreens f(4, [&](Progress& p) { prepare(p, c.stored); });
        // Set before the salon is entered, so that the first readiness check already sees it.
        RewardAdsChecker::_isRewardReady = c.adReady;
        f.enter(GameState::Salon);
        f.seconds(0.6f); // one readiness check
        auto* ui = f.find<SalonUi>();
        EXPECT_EQ(offer(ui, SalonTrack::Interior), c.interior);
        EXPECT_EQ(offer(ui, SalonTrack::Wall), c.wall);
        EXPECT_EQ(offer(ui, SalonTrack::Floor), c.floor);
        for (SalonTrack t : kTracks) {
            const Buttons b = of(ui, t);
            // A maxed track keeps its buttons but none may be pressed, and the first child of each
            // is switched off.
            if (SalonUi::IsMaxed(t)) {
                EXPECT_TRUE(grey(b.buy));
                for (Button* x : {b.buy, b.watch, b.free}) {
                    EXPECT_FALSE(x->interactable);
                    EXPECT_FALSE(x->gameObject()->child(0)->activeSelf()) << "decoration";
                }
            } else if (MetaScreens::shown(b.watch)) {
                // Without an ad the watch button may stay visible but grey, which offer() reports
                // as "-".
                EXPECT_EQ(grey(b.watch), !c.adReady);
            }
        }
        // The flag is static and would otherwise carry over into the next case's scene.
        RewardAdsChecker::ResetShared();
    }
}

TEST(Salon, LabelsShowLevelPriceAndTheNextLookName) {
    MetaScreens f(4, [](Progress& p) { prepare(p, {1000, 0, 2, 1, 4}); });
    f.enter(GameState::Salon);
    auto* ui = f.find<SalonUi>();
    EXPECT_EQ(ui->mInteriorLevel->text, "Level 2");
    // The letter follows the current level, counting from A: level 2 gives B, level 1 gives A and
    // level 4 gives D.
    EXPECT_EQ(ui->mInteriorName->text, "InteriorB");
    EXPECT_EQ(ui->mWallName->text, "WallA");
    EXPECT_EQ(ui->mFloorName->text, "FloorD");
    // The price is the text under the child named "btn", looked up even when that part is
    // inactive.
    auto price = [](Button* b) { return b->gameObject()->find("btn")->getComponentInChildren<TextEngineText>(true)->text; };
    // Prices follow the level: the interior costs 200 at level 2, the wall 150 at level 1 and the
    // floor 400 at level 4.
    EXPECT_EQ(price(ui->btn_buyInterior), "200");
    EXPECT_EQ(price(ui->btn_buyWall), "150");
    EXPECT_EQ(price(ui->btn_buyFloor), "400");
}

TEST(Salon, BuyingWithExactlyThePriceLeavesNothingAndOneCoinShortDoesNothing) {
    struct Case {
        SalonTrack track;
        int price;
    };
    for (const Case& c : {Case{SalonTrack::Interior, 100}, Case{SalonTrack::Wall, 150}, Case{SalonTrack::Floor, 200}}) {
        for (int shortBy : {0, 1}) {
            SCOPED_TRACE(std::to_string(c.price) + " short by " + std::to_string(shortBy));
            // Every track is left at level 1, and the balance is either the exact price or one
            // coin less, such as 100 and 99 for the interior.
            MetaScreens f(4, [&](Progress& p) { p.SetCurrency(c.price - shortBy); });
            f.enter(GameState::Salon);
            auto* ui = f.find<SalonUi>();
            // The journal is shared, so it is emptied here to count only what the click below
            // causes.
            Haptics::clearJournal();
            // The buy event straight from the screen, as a press on a stale button would raise it.
            if (c.track == SalonTrack::Interior) ui->_OnInteriorClicked();
            if (c.track == SalonTrack::Wall) ui->_OnWallClicked();
            if (c.track == SalonTrack::Floor) ui->_OnFloorClicked();
            const Progress& p = Progress::Instance();
            // A refused purchase must leave all three traces untouched: with 99 coins the balance
            // stays 99, the level stays 1 and no haptic is played.
            EXPECT_EQ(p.Currency(), shortBy == 0 ? 0 : c.price - 1);
            EXPECT_EQ(SalonUi::Level(c.track), shortBy == 0 ? 2 : 1);
            EXPECT_EQ(Haptics::count(HapticImpact::Medium), shortBy == 0 ? 1u : 0u);
            // The refresh follows: with nothing left every track falls back to its ad.
            if (shortBy == 0) {
                // No ad is ready in this scene, so the fallback reads "-". Taking only the first
                // character leaves the arrow out of the check.
                EXPECT_EQ(offer(ui, c.track).substr(0, 1), "-");
            }
        }
    }
}

TEST(Salon, BuyingByTapShowsTheUpgradeInTheSalon) {
    MetaScreens f(4, [](Progress& p) { p.SetCurrency(1000); });
    f.enter(GameState::Salon);
    auto* ui = f.find<SalonUi>();
    auto* salon = f.find<SalonState>();
    // Two purchases in a row at rising prices, 100 and then 200. Each tap gets three frames to be
    // handled before the next is queued.
    for (int i = 0; i < 2; ++i) {
        Ui::queueTap(f.runner.input(), *ui->btn_buyInterior);
        f.runner.run(3);
    }
    Ui::queueTap(f.runner.input(), *ui->btn_buyFloor);
    f.runner.run(3);
    const Progress& p = Progress::Instance();
    EXPECT_EQ(p.InteriorLevel(), 3);
    EXPECT_EQ(p.FloorLevel(), 2);
    EXPECT_EQ(p.Currency(), 1000 - 100 - 200 - 200);
    // Level 1 shows no piece and each level adds one, so level 3 has the first two of the list
    // active.
    EXPECT_TRUE(salon->interior[0]->activeSelf());
    EXPECT_TRUE(salon->interior[1]->activeSelf());
    EXPECT_FALSE(salon->interior[2]->activeSelf());
    auto* sparkle = salon->interior[1]->child(0)->getComponent<ParticleSystem>();
    EXPECT_TRUE(sparkle->isPlaying()) << "the new piece's effects start";
    // The first upgrade swaps the floor the salon was built with for separate floor objects, and
    // the same material goes on the in-game and washing floors too.
    EXPECT_FALSE(salon->floor1->activeSelf());
    EXPECT_TRUE(salon->salonFloor->activeSelf());
    EXPECT_TRUE(salon->walkInFloor->activeSelf());
    for (GameObject* o : {salon->salonFloor, salon->walkInFloor, salon->inGameFloor, salon->washingFloor})
        EXPECT_EQ(look(o), "FloorC") << o->name();
    // No wall has been bought yet, so the walls still wear the unnamed look they were built with.
    EXPECT_EQ(look(salon->walls[0]), "");

    // A look missing from the resources leaves the walls without a material.
    Resources::remove(SalonState::WallMaterialPath(2));
    // The 500 coins left cover the wall's 150. The purchase still goes through and the level
    // rises, although its material cannot be loaded.
    Ui::queueTap(f.runner.input(), *ui->btn_buyWall);
    f.runner.run(3);
    EXPECT_EQ(Progress::Instance().WallLevel(), 2);
    EXPECT_EQ(look(salon->walls[2]), "none");
}

TEST(Salon, TheLookIsRestoredFromTheStoredLevelsAtStart) {
    struct Case {
        int interior, wall, floor;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{4, 1, 3}, Case{6, 5, 5}}) {
        SCOPED_TRACE("interior " + std::to_string(c.interior) + " floor " + std::to_string(c.floor));
        MetaScreens f(4, [&](Progress& p) {
            p.SetInteriorLevel(c.interior);
            p.SetWallLevel(c.wall);
            p.SetFloorLevel(c.floor);
        });
        auto* salon = f.find<SalonState>();
        ASSERT_EQ(salon->interior.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            GameObject* piece = salon->interior[static_cast<std::size_t>(k)];
            // Piece k belongs to level k + 2. At interior level 4 the pieces 0, 1 and 2 are
            // active, at level 1 none are, and at level 6 all five are.
            EXPECT_EQ(piece->activeSelf(), k <= c.interior - 2) << k;
            EXPECT_FALSE(piece->child(0)->getComponent<ParticleSystem>()->isPlaying()) << "a piece already there does not sparkle";
        }
        // The built floor and its replacements are never shown together: level 1 has the former,
        // level 2 and up the latter.
        EXPECT_EQ(salon->floor1->activeSelf(), c.floor == 1);
        EXPECT_EQ(salon->salonFloor->activeSelf(), c.floor >= 2);
        EXPECT_EQ(salon->walkInFloor->activeSelf(), c.floor >= 2);
        // Level 1 stands for the built look, whose name is empty. From level 2 on, the level
        // itself is the enum value that names the material.
        for (GameObject* w : salon->walls) EXPECT_EQ(look(w), c.wall == 1 ? "" : EnumName(static_cast<Wall>(c.wall)));
        for (GameObject* o : {salon->salonFloor, salon->walkInFloor, salon->inGameFloor, salon->washingFloor})
            EXPECT_EQ(look(o), c.floor == 1 ? "" : EnumName(static_cast<Floor>(c.floor))) << o->name();
    }
    // Counting A as 0, the level gives the letter: wall level 2 loads WallC and floor level 5
    // loads FloorF.
    EXPECT_EQ(SalonState::WallMaterialPath(2), "Prefab/SalonUpgrade/WallUpgrades/WallC");
    EXPECT_EQ(SalonState::FloorMaterialPath(5), "Prefab/SalonUpgrade/FloorUpgrades/FloorF");
}

TEST(Salon, ReadinessIsCheckedEveryHalfSecondAndTheImpressionLoggedOncePerShowing) {
    MetaScreens f;
    f.enter(GameState::Salon);
    auto* ui = f.find<SalonUi>();
    f.seconds(0.6f);
    for (SalonTrack t : kTracks) EXPECT_EQ(offer(ui, t), "-");
    Services::ads().RewardedReadyChanged.raise(true);
    // With a check every half second after entry, 0.6 s is past the first and 0.8 s is still
    // before the second. The 0.4 s that follow reach 1.2 s and so include it.
    f.seconds(0.2f);
    EXPECT_EQ(offer(ui, SalonTrack::Wall), "-") << "not before the next check";
    f.seconds(0.4f);
    for (SalonTrack t : kTracks) EXPECT_EQ(offer(ui, t), "watch");
    EXPECT_EQ(MetaScreens::logged("rvImpression", "\"location\":\"salonUpgrade\""), 3u);
    EXPECT_EQ(MetaScreens::logged("rvImpression", "\"adReady\":1"), 3u);
    f.seconds(2.0f);
    // The total equals the count with an ad ready, so the checks made while no ad was ready logged
    // no impression.
    EXPECT_EQ(MetaScreens::logged("rvImpression"), 3u) << "once per track per showing";

    Services::ads().RewardedReadyChanged.raise(false);
    f.seconds(0.6f);
    for (SalonTrack t : kTracks) EXPECT_EQ(offer(ui, t), "-");

    // A new showing reports again.
    f.runner.input().tapKey(Key::Escape);
    f.runner.run(3);
    // The salon must really have been left, or entering it again would not count as a new showing.
    ASSERT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    Services::ads().RewardedReadyChanged.raise(true);
    f.enter(GameState::Salon);
    f.seconds(0.6f);
    // The transcript keeps growing over the whole test: 3 from the first showing and 3 from this
    // one.
    EXPECT_EQ(MetaScreens::logged("rvImpression"), 6u);
}

TEST(Salon, AMaxedTrackIsLeftAloneByItsReadinessCheck) {
    MetaScreens f(4, [](Progress& p) { prepare(p, {0, 0, 6, 5, 1}); });
    f.enter(GameState::Salon);
    Services::ads().RewardedReadyChanged.raise(true);
    // Long enough for two checks, so a later one cannot bring a maxed button back either.
    f.seconds(1.1f);
    auto* ui = f.find<SalonUi>();
    EXPECT_FALSE(ui->btn_watchAdInterior->interactable);
    EXPECT_FALSE(ui->btn_watchAdWall->interactable);
    EXPECT_TRUE(ui->btn_watchAdFloor->interactable);
    // Only the floor, at level 1, still has an ad to offer and reports it.
    EXPECT_EQ(MetaScreens::logged("rvImpression"), 1u);
}

// Each case watches one ad from a given level. Interior 5 to 6 expects no rvWatched event although
// the level rises, while wall and floor from 4 to 5 expect one. An ad that earns nothing leaves
// the level as it was.
TEST(Salon, AnAdvertisementUpgradesAndTheInteriorsLastLevelIsNotReportedWatched) {
    struct Case {
        SalonTrack track;
        int from;
        bool earned;
        int rvWatched;
    };
    for (const Case& c : {
             Case{SalonTrack::Interior, 5, true, 0},
             Case{SalonTrack::Interior, 4, true, 1},
             Case{SalonTrack::Wall, 4, true, 1},
             Case{SalonTrack::Floor, 4, true, 1},
             Case{SalonTrack::Floor, 1, false, 0},
         }) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.track)) + " from " + std::to_string(c.from));
        MetaScreens f(4, [&](Progress& p) {
            p.SetInteriorLevel(c.track == SalonTrack::Interior ? c.from : 1);
            p.SetWallLevel(c.track == SalonTrack::Wall ? c.from : 1);
            p.SetFloorLevel(c.track == SalonTrack::Floor ? c.from : 1);
        });
        // Decides whether the ad ends with a reward, so it has to be set before the tap that
        // starts the ad.
        Services::recorder().rewardResult = c.earned;
        Services::ads().RewardedReadyChanged.raise(true);
        f.enter(GameState::Salon);
        f.seconds(0.6f);
        auto* ui = f.find<SalonUi>();
        Button* watch = of(ui, c.track).watch;
        ASSERT_TRUE(usable(watch));
        Ui::queueTap(f.runner.input(), *watch);
        f.runner.run(3);
        EXPECT_EQ(SalonUi::Level(c.track), c.earned ? c.from + 1 : c.from);
        // The click is logged whether or not a reward follows.
        EXPECT_EQ(MetaScreens::logged("rvClicked", "\"adReady\":1"), 1u);
        EXPECT_EQ(MetaScreens::logged("rvWatched"), static_cast<std::size_t>(c.rvWatched));
        EXPECT_EQ(Progress::Instance().Currency(), 0);
        // Only the interior going from 4 to 5 gets here, since the other earned cases reach their
        // last level. Its impressions are the 3 logged on entry plus 1 when its button comes back,
        // which makes 4.
        if (c.earned && !SalonUi::IsMaxed(c.track)) {
            EXPECT_FALSE(watch->interactable) << "greyed until the next check";
            f.seconds(0.6f);
            EXPECT_TRUE(watch->interactable);
            // The impression is reported again after an ad result.
            EXPECT_EQ(MetaScreens::logged("rvImpression", "\"adReady\":1"), 4u);
        }
    }
}

TEST(Salon, AFreeUpgradeIsOfferedOnEveryTrackAndSpentOnOne) {
    MetaScreens f(4, [](Progress& p) { prepare(p, {0, 1, 1, 1, 1}); });
    f.enter(GameState::Salon);
    auto* ui = f.find<SalonUi>();
    for (SalonTrack t : kTracks) EXPECT_EQ(offer(ui, t), "free+");
    Ui::queueTap(f.runner.input(), *ui->btn_freeFloor);
    f.runner.run(3);
    // The count is shared by the three tracks, so spending the one upgrade on the floor takes the
    // offer away from the other two as well.
    EXPECT_EQ(Prefs::store().getInt(SalonUi::kFreeUpgradesKey), 0);
    EXPECT_EQ(Progress::Instance().FloorLevel(), 2);
    for (SalonTrack t : kTracks) EXPECT_FALSE(MetaScreens::shown(of(ui, t).free));
    EXPECT_EQ(MetaScreens::logged("rvWatched", "\"location\":\"salonUpgrade\""), 1u) << "the floor reports its free upgrade";

    // Two left: spent one at a time, the free buttons come back after each.
    Prefs::store().setInt(SalonUi::kFreeUpgradesKey, 2);
    // The count was written straight to the preferences, so the screen is refreshed by hand before
    // its buttons are read.
    ui->UpdateView();
    ui->GetFreeWall();
    EXPECT_EQ(offer(ui, SalonTrack::Interior), "free+");
    ui->GetFreeWall();
    EXPECT_EQ(Progress::Instance().WallLevel(), 3);
    EXPECT_EQ(Prefs::store().getInt(SalonUi::kFreeUpgradesKey), 0);
    // The two upgrades took the wall from 1 to 2 and then to 3. This third call finds a count of 0
    // and must change nothing.
    ui->GetFreeWall();
    EXPECT_EQ(Progress::Instance().WallLevel(), 3) << "nothing is granted without a free upgrade left";
    EXPECT_EQ(MetaScreens::logged("rvWatched"), 1u) << "only the floor reports";
}

TEST(Salon, ANewDayOpensTheSalonToStartTheDayWithoutBackAndTheSameDayWithBack) {
    GameRunner runner(GameRunner::Options::seeded(3));
    // Stored before boot, so the game starts on this level and finishing it begins a new day.
    Progress::Instance().SetCurrentLevel(3); // the last level of day 1
    runner.boot();
    AutoPlayer player(runner, {1, false});
    std::string endedIn;
    // The callback overwrites the name on each visit, so what remains is the state the last one
    // ended in.
    ASSERT_TRUE(player.run([&](const AutoPlayer::Visit& v) { endedIn = v.endedIn; })) << player.error();
    ASSERT_EQ(endedIn, "Salon");
    auto* ui = runner.engine().findObjectOfType<SalonUi>(true);
    EXPECT_TRUE(ui->btn_startNewDay->gameObject()->activeSelf());
    EXPECT_FALSE(ui->btn_back->gameObject()->activeSelf());
    EXPECT_EQ(ui->btn_startNewDay->gameObject()->find("Day")->getComponent<TextEngineText>()->text, "Day 2");

    // Playing the level may already have shown interstitials, so only the difference from here on
    // is compared.
    const std::size_t before = Services::transcript().count("ShowInterstitial");
    Ui::queueTap(runner.input(), *ui->btn_startNewDay);
    runner.run(3);
    auto* flow = runner.engine().findObjectOfType<GameFlow>();
    ASSERT_EQ(flow->CurrentStateId(), GameState::Hub);
    // The salon is entered from the hub with no new day pending, so the two exit buttons change
    // places.
    flow->_SwitchState(GameState::Salon);
    EXPECT_FALSE(ui->btn_startNewDay->gameObject()->activeSelf());
    EXPECT_TRUE(ui->btn_back->gameObject()->activeSelf());
    Ui::queueTap(runner.input(), *ui->btn_back);
    runner.run(3);
    EXPECT_EQ(flow->CurrentStateId(), GameState::Hub);
    EXPECT_EQ(Services::transcript().count("ShowInterstitial") - before, 1u) << "only the back button shows one";
}

TEST(Salon, TheSalonViewReplacesTheHubViewAndGivesItBack) {
    MetaScreens f;
    auto* salon = f.find<SalonState>();
    auto* blend = salon->mainCamera->getComponent<CameraBlendController>();
    f.enter(GameState::Salon);
    EXPECT_FLOAT_EQ(blend->defaultBlendTime, 1.2f);
    EXPECT_TRUE(salon->salonCamera->activeSelf());
    EXPECT_FALSE(salon->hubCamera->activeSelf());
    EXPECT_TRUE(salon->mainHubScene->activeSelf());
    EXPECT_TRUE(salon->coinsObj->activeSelf());
    // The back handler is called directly and no frame runs after it, so the state and the cameras
    // must have switched by the time it returns.
    EXPECT_TRUE(salon->OnBackButtonPressed());
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    EXPECT_FALSE(salon->salonCamera->activeSelf());
    EXPECT_TRUE(salon->hubCamera->activeSelf());
    EXPECT_FALSE(MetaScreens::shown(salon->mSalonUi));
}

// The scoring screen's watch button.
TEST(Salon, TheGenericReadinessFollowsTheFlagUntilItsAdIsUsed) {
    Engine engine;
    GameObject* o = engine.createObject("btn_watch");
    auto* button = o->addComponent<Button>();
    auto* animator = o->addComponent<Animator>();
    auto* ready = o->addComponent<IsAdAvailable>();
    RewardAdsChecker::_isRewardReady = true;
    // Just over half a second at 60 frames a second, so each run of this length includes a
    // readiness check.
    engine.run(31);
    EXPECT_TRUE(button->interactable);
    // Takes effect at once and outlasts later checks, although the shared flag still says that an
    // ad is ready.
    ready->ForceDisable();
    EXPECT_FALSE(button->interactable);
    EXPECT_TRUE(animator->GetBool("stopShake"));
    engine.run(31);
    EXPECT_FALSE(button->interactable) << "its ad is used";
    // Lifts the mark without ending the stopped shake. The next check then enables the button from
    // the flag again.
    ready->ForceEnable();
    engine.run(31);
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(animator->GetBool("stopShake")) << "the shake stays ended";
    ready->ForceDisable();
    o->setActive(false);
    // Hiding and showing the object has the same effect as ForceEnable on the used mark.
    o->setActive(true);
    engine.run(31);
    EXPECT_TRUE(button->interactable) << "showing the button again clears the mark";
    // Besides testing the way back to disabled, this leaves the static flag off for whatever test
    // runs next.
    RewardAdsChecker::_isRewardReady = false;
    engine.run(31);
    EXPECT_FALSE(button->interactable);
}

} // namespace
} // namespace tressel
