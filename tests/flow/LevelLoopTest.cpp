/*
 * Plays the game through its screens and checks the loop of hub, play phases, rewards and salon,
 * including abandoned visits, advertisements, VIP customers, a restart from a save file and the
 * quit popup's languages. Game boots a seeded runner and finds the controls in the scene,
 * AutoPlayer plays whole visits, and single steps are driven by queued taps, the Escape key or
 * direct calls on the controls. Input, spawns and advertisements need frames to take effect, so
 * most checks follow a run of frames or stepUntil().
 */
#include "colouring/ColoringStep.h"
#include "flow/Character.h"
#include "flow/CharacterHandler.h"
#include "flow/GameFlow.h"
#include "meta/HubUi.h"
#include "phases/PlayPhasesControl.h"
#include "phases/PlayPhasesUi.h"
#include "platform/Services.h"
#include "platform/SimulatedServices.h"
#include "platform/Ui.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "progression/Progress.h"
#include "progression/ProgressTestAccess.h"
#include "progression/ProgressUtils.h"
#include "rewards/RewardPhasesControl.h"
#include "steps/CombingStep.h"
#include "steps/TrimmingStep.h"
#include "steps/WashingStep.h"
#include "shared/ConfirmationUi.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tressel {
namespace {

struct Game {
    GameRunner runner;
    // The seed is fixed at 5, so the tests built on Game meet the same customers on each run.
    explicit Game(std::string ads = "ready", std::string save = {})
        : runner(GameRunner::Options::seeded(5, std::move(save), std::move(ads))) {
        runner.boot();
        // The splash asks for the main scene at its start; the load completes a frame later.
        for (int i = 0; i < 10 && !engine().findObjectOfType<GameFlow>(); ++i) runner.step();
    }
    Engine& engine() { return runner.engine(); }
    GameFlow* flow() { return engine().findObjectOfType<GameFlow>(); }
    // Looked up on each call and not stored, so no pointer goes stale when a scene is loaded.
    // Passing true finds inactive objects too, which the confirmation popup is until it opens.
    PlayPhasesControl* phases() { return engine().findObjectOfType<PlayPhasesControl>(true); }
    RewardPhasesControl* rewards() { return engine().findObjectOfType<RewardPhasesControl>(true); }
    CharacterHandler* handler() { return engine().findObjectOfType<CharacterHandler>(true); }
    ConfirmationUi* confirmation() { return engine().findObjectOfType<ConfirmationUi>(true); }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one met by the final step still counts.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runner.step();
        }
        return done();
    }
    // Plays the first customer through, then starts the second one from the hub's tap prompt
    // and waits until its first phase runs. (Level 1 goes straight from the hub into play.)
    bool intoSecondCustomer() {
        // The first number is how many regular customers to play, here just the one of level 1.
        AutoPlayer player(runner, {1, true});
        if (!player.run()) return false;
        auto* hub = engine().findObjectOfType<HubUi>(true);
        // The prompt appears some frames after the hub does, so the tap waits until it is active
        // in the hierarchy.
        if (!stepUntil([&] { return hub->tapToStart->activeInHierarchy(); })) return false;
        Ui::queueTap(runner.input(), *hub->tapToStart->getComponent<Button>());
        return stepUntil([&] { return phases()->CurrentPhase().has_value(); });
    }
    // The frames let the queued press and release reach the button before the caller looks at the
    // result. A failed assertion here only leaves tap(); the calling test goes on.
    void tap(Button* b) {
        ASSERT_NE(b, nullptr);
        Ui::queueTap(runner.input(), *b);
        runner.run(3);
    }
};

// A day ends where the milestone of the next level differs from that of this one.
bool lastLevelOfDay(int level) {
    return ProgressUtils::GetMilestoneFromLevel(level + 1) != ProgressUtils::GetMilestoneFromLevel(level);
}

// The whole first pass, played through the screens: 105 levels, the VIP customers in between,
// and the wrap to level 1.
TEST(LevelLoop, FirstPassFromLevelOneToTheWrap) {
    Game game("ready");
    int rewardsCompleted = 0;
    bool wrapSeen = false;
    Subscriptions subs;
    // Both subscriptions are made before the player runs, so the first visit is counted too.
    subs.add(game.rewards()->OnRewardsComplete.add([&] { ++rewardsCompleted; }));
    subs.add(game.phases()->OnAllPhasesComplete.add([&] {
        // The gameplay state, subscribed first, has already advanced (or wrapped) the level.
        const Progress& p = Progress::Instance();
        // The multiplier turning 1 marks the wrap. It stays 1 afterwards, so wrapSeen limits the
        // checks to the first time.
        if (p.LevelMultiplier() == 1 && !wrapSeen) {
            wrapSeen = true;
            EXPECT_EQ(p.CurrentLevel(), 1);
            EXPECT_EQ(p.LastLevelOfCharacterSpawn(), -1);
        }
    }));

    // 105 regular customers, and a VIP after each level whose next level ends in 3 or 7.
    AutoPlayer player(game.runner, {105, true});
    std::vector<AutoPlayer::Visit> visits;
    // Coins the player spent in the salon by the end of each visit.
    std::vector<int> spent;
    ASSERT_TRUE(player.run([&](const AutoPlayer::Visit& v) {
        visits.push_back(v);
        // A running total, kept for each visit so that the spending of a single one can be had by
        // subtraction later.
        spent.push_back(player.hubTally().coinsSpent);
    })) << player.error();
    ASSERT_TRUE(wrapSeen);
    // 21 VIP customers are offered; the player lets some go.
    const int vips = player.vipVisitCount();
    // Levels 2, 6, 12, 16 and so on up to 96 make 20 offers, and level 102 makes the 21st. Each
    // one is either played or let go, so the two counts must add up.
    EXPECT_EQ(vips + player.vipOffersSkipped(), 21);
    EXPECT_GT(player.vipOffersSkipped(), 0) << "some are let go";
    ASSERT_EQ(visits.size(), 105u + static_cast<unsigned>(vips));
    EXPECT_EQ(player.visitCount(), 105 + vips);
    EXPECT_EQ(rewardsCompleted, 105 + vips) << "once per visit";
    EXPECT_EQ(Progress::Instance().CurrentLevel(), 1);
    EXPECT_EQ(Progress::Instance().LevelMultiplier(), 1);

    int expectedLevel = 1, coins = 0;
    std::vector<int> vipAfter;
    for (std::size_t i = 0; i < visits.size(); ++i) {
        const auto& v = visits[i];
        SCOPED_TRACE("visit " + std::to_string(v.number) + " at level " + std::to_string(v.level));
        // The visit holds the balance at its end, so the gain is the difference from the visit
        // before. A balance going from 200 to 320 with 150 earned is right only if 30 were spent.
        const int net = v.coins - coins;
        coins = v.coins;
        const auto& earned = v.extra["coinsEarned"];
        EXPECT_EQ(net, earned.value("score", 0) + earned.value("ad", 0) + earned.value("tips", 0) +
                           earned.value("timedEvent", 0) + earned.value("other", 0) - v.extra.value("coinsSpent", 0));
        // The timed event's coins are what its collections say.
        int timed = 0;
        for (const auto& c : v.extra.value("timedEvents", nlohmann::json::array()))
            if (c.value("award", "") == "coins") timed += c.value("amount", 0);
        // The default of -1 keeps a missing field from passing as a visit without timed coins.
        EXPECT_EQ(earned.value("timedEvent", -1), timed);
        EXPECT_EQ(v.extra.value("coinsSpent", -1), spent[i] - (i > 0 ? spent[i - 1] : 0)) << "all of it in the salon";
        const int tips = earned.value("tips", -1);
        if (v.vip) {
            EXPECT_EQ(v.level, expectedLevel) << "a VIP level does not advance the level";
            EXPECT_EQ(v.endedIn, "Hub");
            EXPECT_EQ(tips, 0) << "no tips after a VIP level";
            EXPECT_EQ(v.rewardPhases, (std::vector<std::string>{"Celebration", "Scoring"})) << "the screens shown";
            // By the time a VIP plays, the level has already advanced, so a VIP visit at level 3
            // was offered after level 2. The loop then moves on without touching expectedLevel,
            // since the next regular customer plays that same level.
            vipAfter.push_back(v.level - 1);
            continue;
        }
        EXPECT_EQ(v.level, expectedLevel);
        // A finished day leads to the salon and pays 150 in tips. Level 105 is left out because
        // the wrap goes back to level 1 and on into play instead.
        const bool dayDone = lastLevelOfDay(v.level) && v.level != 105;
        // After the wrap the level is 1 again, and the hub goes straight into play.
        EXPECT_EQ(v.endedIn, dayDone ? "Salon" : v.level == 105 ? "Play" : "Hub");
        EXPECT_EQ(tips, dayDone ? 150 : 0);
        // TipJar has to be the last screen on a finished day and must not be last on other days.
        // Emptiness is tested first, since back() on an empty vector is undefined.
        EXPECT_EQ(!v.rewardPhases.empty() && v.rewardPhases.back() == "TipJar", dayDone);
        expectedLevel = v.level == 105 ? 1 : v.level + 1;
    }
    // Offered after the levels ending in 2 or 6; the ones played are among them.
    EXPECT_EQ(vipAfter.size(), static_cast<std::size_t>(vips));
    for (int after : vipAfter) EXPECT_TRUE(after % 10 == 2 || after % 10 == 6) << after;

    // The progression reports of the first four levels, in order.
    std::vector<std::string> reports;
    for (const auto& line : Services::transcript().lines()) {
        // Keeps only the progression calls and, of each line, only the text from "call" on, so
        // whatever precedes it does not enter the comparison.
        if (line.find("\"call\":\"Progression") == std::string::npos) continue;
        const auto call = line.substr(line.find("\"call\":"));
        reports.push_back(call);
        // Level 1 opens with two reports and each of the four finished levels adds three, so 2 + 4
        // * 3 = 14.
        if (reports.size() == 14) break;
    }
    // The order within a level matters: the next level is announced first, then the finished
    // mission, then the start of the new one.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           R"("call":"ProgressionLevelUp","level":1})", R"("call":"ProgressionMissionStarted","level":1})",
                           R"("call":"ProgressionLevelUp","level":2})", R"("call":"ProgressionMissionCompleted"})",
                           R"("call":"ProgressionMissionStarted","level":2})", R"("call":"ProgressionLevelUp","level":3})",
                           R"("call":"ProgressionMissionCompleted"})", R"("call":"ProgressionMissionStarted","level":3})",
                           R"("call":"ProgressionLevelUp","level":4})", R"("call":"ProgressionMissionCompleted"})",
                           R"("call":"ProgressionMissionStarted","level":4})", R"("call":"ProgressionLevelUp","level":5})",
                           R"("call":"ProgressionMissionCompleted"})", R"("call":"ProgressionMissionStarted","level":5})"}));
}

struct BackKey : ::testing::Test {
    Game game{"ready"};
    // If an assertion fails here, the test framework skips the test body, so the tests can take it
    // for granted that trimming is running.
    void SetUp() override {
        // Level 2 asks for trimming first.
        ASSERT_TRUE(game.intoSecondCustomer());
        ASSERT_EQ(game.phases()->CurrentPhase(), PlayPhase::Trimming);
        game.runner.run(5);
    }
    void pressBack() {
        game.runner.input().tapKey(Key::Escape);
        game.runner.run(3);
    }
};

TEST_F(BackKey, ConfirmingAbandonsTheCustomerWithProgressUnchanged) {
    // The saved text is compared whole, so any change abandoning made to the stored progress would
    // show.
    const std::string before = game.runner.store().getString("progress");
    // Only lines added after this point are searched, because the first customer's visit has
    // already written reports of its own.
    const std::size_t lines = Services::transcript().lines().size();
    pressBack();
    ASSERT_TRUE(game.confirmation()->isActiveAndEnabled()) << "the back key asks first";
    EXPECT_EQ(game.flow()->CurrentStateId(), GameState::Play);
    game.tap(game.confirmation()->yesButton);

    EXPECT_EQ(game.flow()->CurrentStateId(), GameState::Hub);
    EXPECT_EQ(game.phases()->CurrentPhase(), std::nullopt);
    EXPECT_EQ(game.runner.store().getString("progress"), before);
    bool completedSent = false;
    // Both words must stand in the same line. Abandoning still sends the completed report for the
    // phase that was open, even though the progress stays as it was.
    for (std::size_t i = lines; i < Services::transcript().lines().size(); ++i)
        completedSent |= Services::transcript().lines()[i].find("\"miniLevelCompleted\"") != std::string::npos &&
                         Services::transcript().lines()[i].find("\"trimming\"") != std::string::npos;
    EXPECT_TRUE(completedSent);
    EXPECT_FALSE(game.confirmation()->isActiveAndEnabled());
}

TEST_F(BackKey, DecliningLeavesThePhaseRunning) {
    pressBack();
    ASSERT_TRUE(game.confirmation()->isActiveAndEnabled());
    game.tap(game.confirmation()->noButton);
    EXPECT_FALSE(game.confirmation()->isActiveAndEnabled());
    EXPECT_EQ(game.flow()->CurrentStateId(), GameState::Play);
    EXPECT_EQ(game.phases()->CurrentPhase(), PlayPhase::Trimming);

    // A second back key with the popup open would close the popup only; here it asks again.
    pressBack();
    EXPECT_TRUE(game.confirmation()->isActiveAndEnabled());
    pressBack();
    EXPECT_FALSE(game.confirmation()->isActiveAndEnabled()) << "the popup takes the key";
    EXPECT_EQ(game.phases()->CurrentPhase(), PlayPhase::Trimming);
}

// With no phase current, a finished call must start no phase, begin no rewards and leave the hub
// in place.
TEST_F(BackKey, ALateCompletionAfterAbandoningChangesNothing) {
    pressBack();
    game.tap(game.confirmation()->yesButton);
    ASSERT_EQ(game.flow()->CurrentStateId(), GameState::Hub);
    // A step's answer arriving after an advertisement, once the customer has gone.
    game.phases()->_OnPhaseFinished();
    EXPECT_EQ(game.phases()->CurrentPhase(), std::nullopt);
    EXPECT_EQ(game.rewards()->CurrentPhase(), std::nullopt);
    EXPECT_EQ(game.flow()->CurrentStateId(), GameState::Hub);
}

TEST(LevelLoopScene, TheCustomerStaysInSightThroughTheVisit) {
    Game game("ready");
    ASSERT_TRUE(game.intoSecondCustomer());
    Character* customer = game.handler()->CurrentCharacter();
    ASSERT_NE(customer, nullptr);
    // Being active in the hierarchy depends on the parents as well, so a customer under a hidden
    // parent fails too.
    EXPECT_TRUE(customer->gameObject()->activeInHierarchy()) << "seen in the chair during the services";
}

TEST(RewardPhasesWithAds, ASecondPressWhileTheInterstitialLoadsEndsOnlyOnePhase) {
    Game game("ready");
    ASSERT_TRUE(game.intoSecondCustomer());
    while (game.phases()->CurrentPhase()) game.phases()->_OnPhaseFinished();
    ASSERT_EQ(game.rewards()->CurrentPhase(), RewardPhase::Celebration);
    // This call moves on at once, while _OnPhaseCompleteNew below waits for the advertisement
    // first; that is why Scoring is still current after two presses.
    game.rewards()->_OnPhaseComplete();
    ASSERT_EQ(game.rewards()->CurrentPhase(), RewardPhase::Scoring);
    // Both presses come in the same frame, before the interstitial can answer. If each were
    // counted, the unlock screen would be ended along with the scoring.
    game.rewards()->_OnPhaseCompleteNew();
    game.rewards()->_OnPhaseCompleteNew();
    EXPECT_EQ(game.rewards()->CurrentPhase(), RewardPhase::Scoring) << "waiting for the advertisement";
    // Long enough for the interstitial to come and go, 360 frames in all.
    game.runner.run(60 * 6);
    // Level 2 done: the Ombre unlock is next, not skipped.
    EXPECT_EQ(game.rewards()->CurrentPhase(), RewardPhase::ItemUnlock);
}

// Passing over phases nobody asked for must not cost frames, or the player would see empty steps
// go by.
TEST(PlayPhases, AllButTheLastPhasePassWithinTheEntryFrame) {
    Game game("ready");
    ASSERT_TRUE(game.intoSecondCustomer());
    // Abandon this customer, then bring one who only wants a prop.
    game.phases()->OnBackButtonPressed();
    game.confirmation()->_YesClicked();
    ASSERT_EQ(game.flow()->CurrentStateId(), GameState::Hub);
    CustomerRequest r = Progress::Instance().GetNextCustomerRequest();
    // Takes the real next request and clears six of its services, so that only the prop is left
    // and six phases have to be passed over.
    r.isTrimming = r.isColoring = r.isWashing = r.isIroning = r.isAccessory = r.isExtension = 0;
    r.isProps = 1;
    ProgressTestAccess::OverrideNextCustomerRequest(r);

    // No frame is run between this call and the checks, so the skipping must be finished inside
    // it.
    game.flow()->_SwitchState(GameState::Play);
    EXPECT_EQ(game.phases()->CurrentPhase(), PlayPhase::HairProps) << "six phases passed in one call";
    EXPECT_EQ(game.phases()->SkippedPhases(), 6);
    EXPECT_EQ(game.phases()->mPlayPhasesUi->Tabs().size(), 1u);
    game.phases()->_OnPhaseFinished();
    // Skipped phases do not count: six were passed over, yet the number after the only one played
    // is 1, and there was one tab.
    EXPECT_EQ(game.phases()->CurrentPhaseNumber(), 1);
    EXPECT_EQ(game.rewards()->CurrentPhase(), RewardPhase::Celebration);
    // The override is global and would shape the customers of later tests.
    ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt);
}

// Compares the customer seen before the process ended with the one the second game spawns from the
// same save file.
TEST(Restart, InTheMiddleOfALevelBringsTheSameCustomerAgain) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on side by side from sharing a save.
    const fs::path save = fs::temp_directory_path() / ("tressel-restart-test-" + std::to_string(::getpid()) + ".db");
    // Anything left by an earlier run with the same id is removed first, the -wal file included,
    // or its progress could be loaded in place of a new player's.
    fs::remove(save);
    fs::remove(save.string() + "-wal");
    CustomerRequest first{};
    {
        Game game("ready", save.string());
        // Into the second customer's services, then the process ends without warning.
        ASSERT_TRUE(game.intoSecondCustomer());
        // Copied by value, since the first game and its controls are gone when the comparison is
        // made.
        first = game.phases()->Request();
        EXPECT_EQ(Progress::Instance().CurrentLevel(), 2);
    }
    // Opened only after the block above has destroyed the first game, so the two never hold the
    // file at the same time.
    Game again("ready", save.string());
    EXPECT_EQ(Progress::Instance().CurrentLevel(), 2);
    // The current character is read only once this second game has spawned its first customer.
    ASSERT_TRUE(again.stepUntil([&] { return again.handler()->spawnCount == 1; }));
    ASSERT_NE(again.handler()->CurrentCharacter(), nullptr);
    const CustomerRequest& r = again.handler()->CurrentCharacter()->request;
    EXPECT_EQ(r.hairStyle, first.hairStyle);
    EXPECT_EQ(r.hairColor, first.hairColor);
    EXPECT_EQ(r.hairCut, first.hairCut);
    fs::remove(save);
    fs::remove(save.string() + "-wal");
    fs::remove(save.string() + "-shm");
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

// A VIP visit does not advance the level, so a customer abandoned in the middle must be offered
// again; otherwise the hub would have no way to go on.
TEST(VipAbandon, BackInTheHubTheVipCustomerIsOfferedAgainAndPlays) {
    Game game{"ready"};
    // The VIP customer comes after the second level.
    AutoPlayer player(game.runner, {2, true});
    ASSERT_TRUE(player.run()) << player.error();
    auto* hub = game.engine().findObjectOfType<HubUi>(true);
    // A button counts as shown only if it exists, is active along with its parents and can be
    // pressed. One that is visible but disabled would not help the player.
    auto shown = [](Button* b) { return b && b->gameObject()->activeInHierarchy() && b->interactable; };
    ASSERT_TRUE(game.stepUntil([&] { return shown(hub->btn_rvVIP); }));
    game.tap(hub->btn_rvVIP);
    ASSERT_TRUE(game.stepUntil([&] { return game.phases()->CurrentPhase().has_value(); }));
    ASSERT_TRUE(Progress::Instance().IS_VIP_LEVEL());

    game.runner.input().tapKey(Key::Escape);
    game.runner.run(3);
    game.tap(game.confirmation()->yesButton);
    ASSERT_EQ(game.flow()->CurrentStateId(), GameState::Hub);
    // The player must have something to press: the VIP offer again (or its skip).
    ASSERT_TRUE(game.stepUntil([&] { return shown(hub->btn_rvVIP) && shown(hub->btn_skipVIP); }, 600))
        << "the hub has no play control";
    game.tap(hub->btn_rvVIP);
    EXPECT_TRUE(game.stepUntil([&] { return game.phases()->CurrentPhase().has_value(); }));
    // Checked after the phase has begun, because an ordinary visit would also have a current
    // phase.
    EXPECT_TRUE(Progress::Instance().IS_VIP_LEVEL());
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

TEST(QuitConfirmation, ItsTextsFollowTheLanguage) {
    const struct {
        const char* lang;
        const char* question;
        const char* yes;
        const char* no;
    } cases[] = {
        {"en", "Are you sure you want to quit?", "Yes", "No"},
        {"de", "Möchtest du das Spiel wirklich beenden?", "Ja", "Nein"},
        {"ja", "本当に終了しますか？", "はい", "いいえ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        // The language is part of the options a runner is built with, so each language gets a new
        // runner and a new boot.
        GameRunner::Options o = GameRunner::Options::seeded(5);
        o.lang = c.lang;
        GameRunner runner(o);
        runner.boot();
        runner.run(10);
        auto* confirmation = runner.engine().findObjectOfType<ConfirmationUi>(true);
        ASSERT_NE(confirmation, nullptr);
        // Gathers the texts of an object and everything below it with a stack of its own instead
        // of recursion. Children are taken last first, so the order of the result is not that of
        // the screen.
        auto texts = [](GameObject* o) {
            std::vector<std::string> out;
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (auto* t = g->getComponent<Text>()) out.push_back(t->text);
                for (GameObject* ch : g->children()) stack.push_back(ch);
            }
            return out;
        };
        // A new player is already in play by now, at level 1, so the back key brings up the
        // question and not the hub's own answer.
        runner.input().tapKey(Key::Escape);
        runner.run(3);
        ASSERT_TRUE(confirmation->isActiveAndEnabled());
        const auto shown = texts(confirmation->gameObject());
        // The question may stand anywhere among the popup's texts, so it is searched for; the list
        // is printed when it is missing.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.question), shown.end()) << ::testing::PrintToString(shown);
        // Comparing with a list of one also demands that the button carries no second text.
        EXPECT_EQ(texts(confirmation->yesButton->gameObject()), std::vector<std::string>{c.yes});
        EXPECT_EQ(texts(confirmation->noButton->gameObject()), std::vector<std::string>{c.no});
    }
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

// The player abandons the customer while the interstitial after a phase is on screen and starts
// the customer over at once: the advertisement's late answer must not end the new visit's phase.
TEST(AbandonDuringInterstitial, TheLateAnswerEndsNothingOfTheNextVisit) {
    struct Case {
        PlayPhase phase;
        std::function<void(Engine&)> complete; // the step's Next, as its button would call it
    };
    // One entry for each step that ends through StepCompleted(). The path with the advertisement
    // is the one under test, so the step is completed and not the phase directly.
    const Case cases[] = {
        {PlayPhase::Trimming, [](Engine& e) { e.findObjectOfType<TrimmingStep>(true)->StepCompleted(); }},
        {PlayPhase::Coloring, [](Engine& e) { e.findObjectOfType<ColoringStep>(true)->StepCompleted(); }},
        {PlayPhase::Washing, [](Engine& e) { e.findObjectOfType<WashingStep>(true)->StepCompleted(); }},
        {PlayPhase::Combing, [](Engine& e) { e.findObjectOfType<CombingStep>(true)->StepCompleted(); }},
    };
    CustomerRequest r;
    // The four flags give each visit the four phases the cases need. The override stays in place
    // for the whole loop, so the visit after the abandoned one begins with trimming again.
    r.isTrimming = r.isColoring = r.isWashing = r.isIroning = 1;
    ProgressTestAccess::OverrideNextCustomerRequest(r);
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.phase));
        GameRunner runner(GameRunner::Options::seeded(5, {}, "ready"));
        Progress::Instance().SetCurrentLevel(4); // interstitials follow the phases from level 2 on
        runner.boot();
        Engine& e = runner.engine();
        for (int i = 0; i < 10 && !e.findObjectOfType<GameFlow>(); ++i) runner.step();
        auto* flow = e.findObjectOfType<GameFlow>();
        auto* phases = e.findObjectOfType<PlayPhasesControl>(true);
        flow->_SwitchState(GameState::Play);
        // Ends the earlier phases directly to reach the one wanted: for Washing that is trimming
        // and colouring. The guard stops the loop if the phase never comes up.
        for (int guard = 0; guard < 8 && phases->CurrentPhase() != c.phase; ++guard) phases->_OnPhaseFinished();
        ASSERT_EQ(phases->CurrentPhase(), c.phase);
        runner.run(120); // the step is in
        c.complete(e);
        // The advertisement has to be on screen here, or its late answer would not be tested at
        // all.
        ASSERT_TRUE(runner.kit()->adShowing());

        // The back key and the tap on yes are both given while the advertisement is still showing.
        runner.input().tapKey(Key::Escape);
        runner.run(3);
        Ui::queueTap(runner.input(), *e.findObjectOfType<ConfirmationUi>(true)->yesButton);
        runner.run(3);
        ASSERT_EQ(flow->CurrentStateId(), GameState::Hub);
        // Play is entered again at once, so the new visit is already in trimming when the old
        // answer arrives.
        flow->_SwitchState(GameState::Play);
        ASSERT_EQ(phases->CurrentPhase(), PlayPhase::Trimming);
        // Kept along with the phase, as an answer counted by mistake could also show in the
        // number.
        const int number = phases->CurrentPhaseNumber();
        runner.run(5 * 60); // the interstitial closes meanwhile
        // Makes sure that the advertisement has closed within the 300 frames, so the checks below
        // really look at the state after its answer.
        ASSERT_FALSE(runner.kit()->adShowing());
        EXPECT_EQ(phases->CurrentPhase(), PlayPhase::Trimming) << "the new customer's trimming was ended unplayed";
        EXPECT_EQ(phases->CurrentPhaseNumber(), number);
    }
    // Cleared once after all cases, because each of them needed the same request.
    ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt);
}

} // namespace
} // namespace tressel
