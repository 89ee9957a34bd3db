/*
 * Plays levels through LevelFixture and checks which phases run, which pass by, and how each is
 * counted, shown on the tabs and reported. A customer request decides the phases; the tests start
 * a level, then either let playAllPhases() run it to the end or finish phases one at a time with
 * _OnPhaseFinished(). Some inputs are static, such as the advertisement flag and the request
 * override, so they have to be set at the right moment and, for the override, cleared again.
 */
#include "LevelFixture.h"
#include "phases/PlayPhasesUi.h"
#include "phases/TrimmingState.h"
#include "phases/WashingState.h"
#include "platform/Animator.h"
#include "platform/Services.h"
#include "progression/ProgressTestAccess.h"
#include "services/InputManager.h"
#include "shared/RewardAdsChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tressel {
namespace {

using testing::LevelFixture;
using P = PlayPhase;

// One row of the visit test. A phase may pass by and still count as played, so ran can be shorter
// than played: the VIP row runs 5 phases and counts 7.
struct PhaseCase {
    const char* name;
    int level;
    bool vip;
    std::function<void(CustomerRequest&)> adjust; // empty: the table's own request
    std::vector<PlayPhase> ran;
    // In these rows played and skipped add up to 7, the number of phases, and tabs equals played,
    // since a tab stands for a counted phase.
    int played, skipped, tabs;
    // googletest finds this by argument lookup and prints the case's name in its messages instead
    // of the raw bytes.
    friend void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }
};

class PhaseVisits : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(PhaseVisits, RunPassAndCountAsTheRequestSays) {
    const PhaseCase& c = GetParam();
    LevelFixture f(c.level, c.vip, [&](Progress& p) {
        // Without an adjustment no override is made and the table's request stands. Otherwise the
        // next request is taken, altered and handed back as the override, so the fields left alone
        // keep the table's values.
        if (!c.adjust) return;
        CustomerRequest r = p.GetNextCustomerRequest();
        c.adjust(r);
        ProgressTestAccess::OverrideNextCustomerRequest(r);
    });
    // With no advertisement to offer, the extension's own mini-game would end it at once.
    RewardAdsChecker::_isRewardReady = true;
    f.start();
    EXPECT_EQ(static_cast<int>(f.phases()->mPlayPhasesUi->Tabs().size()), c.tabs);
    // This plays the level to its end, so the counts and the reward phase below are those after
    // the last phase.
    EXPECT_EQ(f.playAllPhases(), c.ran);
    EXPECT_EQ(f.phases()->CurrentPhaseNumber(), c.played);
    EXPECT_EQ(f.phases()->SkippedPhases(), c.skipped);
    EXPECT_EQ(f.rewards()->CurrentPhase(), RewardPhase::Celebration) << "the rewards follow the last phase";
    // The override is static and outlives the fixture; left in place it would reach the next case.
    // The checks above use EXPECT, so this line is reached even after one of them fails.
    ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt);
}

// Level3 shows the plain count: three ones in its row give 3 played and 4 skipped.
// ExtensionAndProp runs 3 phases and counts 4, because the passed extension counts too. The name
// of a case becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, PhaseVisits,
    ::testing::Values(
        // Row 2 (Ombre, T0 C1 W1 I0 A0 E1 P0).
        PhaseCase{"Level3", 3, false, {}, {P::Coloring, P::Washing, P::HairExtension}, 3, 4, 3},
        // Levels 1 and 2 take trimming, colouring, washing and a prop whatever the row says.
        PhaseCase{"Level1", 1, false, {}, {P::Trimming, P::Coloring, P::Washing, P::HairProps}, 4, 3, 4},
        // Row 5 (Balayage, no extension, no prop).
        PhaseCase{"Level6", 6, false, {}, {P::Trimming, P::Coloring, P::Washing, P::Combing, P::Accessory}, 5, 2, 5},
        // VIP at level 5 (Sombre): all but the accessory (no free painting) and the prop run; all count.
        PhaseCase{"Vip5", 5, true, {}, {P::Trimming, P::Coloring, P::Washing, P::Combing, P::HairExtension}, 7, 0, 7},
        // An extension asked for with Balayage passes but still counts as played.
        PhaseCase{"ExtensionWithBalayage", 7, false, [](CustomerRequest& r) { r.hairStyle = HairStyle::Balayage; },
                  {P::Trimming, P::Coloring, P::Washing, P::Combing}, 5, 2, 5},
        // An extension and a prop: the extension passes, the prop runs.
        PhaseCase{"ExtensionAndProp", 3, false, [](CustomerRequest& r) { r.isProps = 1; },
                  {P::Coloring, P::Washing, P::HairProps}, 4, 3, 4}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return std::string(info.param.name); });

TEST(PlayPhases, VipHairIsAlwaysTypeOneUcOrVc) {
    std::set<std::string> cuts;
    // Several seeds are tried because the cut may differ with the seed. Each one must give UC or
    // VC, and the hair object's name must agree with the haircut held in Progress.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        LevelFixture f(1, true, {}, seed); // row 0 asks for SC
        f.start();
        ASSERT_TRUE(f.phases()->CURR_HAIR);
        cuts.insert(f.phases()->CURR_HAIR->name());
        EXPECT_EQ(f.phases()->CURR_HAIR->name(), std::string(EnumName(Progress::Instance().CURRENT_HAIRCUT())));
    }
    for (const auto& c : cuts) EXPECT_TRUE(c == "UC" || c == "VC") << c;
}

TEST(PlayPhases, PassedPhasesLeaveNoTraceAndRunPhasesReportStartAndEnd) {
    LevelFixture f(3);
    // Cleared after the fixture is built, so what building it logged cannot mix with the lines of
    // this level.
    Services::transcript().clear();
    f.start();
    f.playAllPhases();
    std::vector<std::string> mini;
    for (const auto& l : Services::transcript().lines())
        if (l.find("miniLevel") != std::string::npos) mini.push_back(l.substr(l.find("\"name\"")));
    // The ids run 1, 2 without a gap although trimming passed by before colouring: a mini-level is
    // numbered as it runs, not by its place among the phases.
    EXPECT_EQ(mini, (std::vector<std::string>{
                        R"("name":"miniLevelStarted","params":{"missionID":3,"miniMissionID":1,"miniMissionName":"coloring"}})",
                        R"("name":"miniLevelCompleted","params":{"missionID":3,"miniMissionID":1,"miniMissionName":"coloring"}})",
                        R"("name":"miniLevelStarted","params":{"missionID":3,"miniMissionID":2,"miniMissionName":"washing"}})",
                        R"("name":"miniLevelCompleted","params":{"missionID":3,"miniMissionID":2,"miniMissionName":"washing"}})"}));
    EXPECT_EQ(Progress::Instance().CurrentMiniLevel(), 2) << "the extension counts no mini-level";
}

TEST(PlayPhases, TabsAdvanceForPlayedPhasesAndStartOverForTheNextCustomer) {
    LevelFixture f(2);
    f.start();
    // The pair is (current, done): {true, false} marks the phase being played, {false, true} a
    // finished one and {false, false} one still to come.
    auto markers = [&] {
        std::vector<std::pair<bool, bool>> m;
        for (GameObject* t : f.phases()->mPlayPhasesUi->Tabs())
            m.emplace_back(t->child(0)->activeSelf(), t->child(1)->activeSelf());
        return m;
    };
    using M = std::vector<std::pair<bool, bool>>;
    EXPECT_EQ(markers(), (M{{true, false}, {false, false}, {false, false}, {false, false}}));
    f.phases()->_OnPhaseFinished(); // trimming
    EXPECT_EQ(markers(), (M{{false, true}, {true, false}, {false, false}, {false, false}}));

    // Set to a value other than the starting one, so that reading -1 after the restart proves it
    // was put back.
    f.phases()->SELECTED_ACCESSORY = 4;
    f.start(); // the same customer started over (switching to the current state leaves and re-enters)
    f.flow()->_SwitchState(GameState::Play);
    f.engine().step();
    EXPECT_EQ(markers(), (M{{true, false}, {false, false}, {false, false}, {false, false}}));
    EXPECT_EQ(f.phases()->SELECTED_ACCESSORY, -1);
    EXPECT_EQ(f.phases()->CURR_MINI_TOOL, 1);
}

TEST(PhaseStates, TrimmingMovesTheHairFromLevelThreeForHalfASecond) {
    // Level 2 lies just on the side where the hair stays still and level 4 on the side where it
    // moves; both begin with trimming, which the ASSERT makes sure of.
    for (int level : {2, 4}) {
        LevelFixture f(level);
        f.start();
        ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Trimming);
        Animator* hair = f.phases()->CURR_HAIR->getComponent<Animator>();
        EXPECT_EQ(hair->GetBool("move"), level > 2) << level;
        // At 60 frames a second, 29 frames are about 0.48 s and 31 are about 0.52 s, so the two
        // checks enclose the half second without relying on the exact frame.
        f.runner.run(29);
        EXPECT_EQ(hair->GetBool("move"), level > 2);
        f.runner.run(2);
        EXPECT_FALSE(hair->GetBool("move"));
    }
}

TEST(PhaseStates, LeavingWashingHidesThePanelAtOnceAndTheStepLater) {
    LevelFixture f(3);
    f.start();
    f.phases()->_OnPhaseFinished(); // colouring
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Washing);
    auto* washing = f.phases()->gameObject()->getComponent<WashingState>();
    EXPECT_TRUE(washing->panel_washing->activeSelf());
    EXPECT_TRUE(washing->washing_step->activeSelf());
    f.phases()->_OnPhaseFinished();
    EXPECT_FALSE(washing->panel_washing->activeSelf());
    // The step must still be showing while the fade covers it; hiding it together with the panel
    // would let the player see it vanish.
    EXPECT_TRUE(washing->washing_step->activeSelf());
    EXPECT_TRUE(f.phases()->fadeIn->activeSelf());
    // 91 frames are just over 1.5 s, by which time both washing_step and step_washing must be
    // hidden.
    f.runner.run(91);
    EXPECT_FALSE(washing->washing_step->activeSelf());
    EXPECT_FALSE(washing->step_washing->activeSelf());
}

TEST(PhaseStates, AccessoryOnAVipLevelRunsOnlyAfterFreePainting) {
    for (bool freePainting : {false, true}) {
        LevelFixture f(5, true);
        RewardAdsChecker::_isRewardReady = true; // the extension stays for its offers
        f.start();
        // Set after the level has started and still obeyed, so the accessory and the extension are
        // decided later than the start, when the play reaches them.
        InputManager::mInstance->isFreePainting = freePainting ? 1 : 0; // chosen on the colouring screen
        const auto ran = f.playAllPhases();
        EXPECT_EQ(std::count(ran.begin(), ran.end(), PlayPhase::Accessory), freePainting ? 1 : 0);
        // Free painting also rules out the extension.
        EXPECT_EQ(std::count(ran.begin(), ran.end(), PlayPhase::HairExtension), freePainting ? 0 : 1);
    }
}

} // namespace
} // namespace tressel
