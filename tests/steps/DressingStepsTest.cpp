/*
 * Plays the accessory, extension and prop phases of a level and checks what the player sees, what
 * the progress stores and what the recording kit logs. Tests fix the customer's wishes through
 * asking, bring the wanted phase up, then drive the scene with queued taps, presses and counted
 * frames at sixty a second. Results are read from the step and UI objects, from the SELECTED_
 * values of the phase object, and from the number of transcript lines holding a fragment. Timing
 * depends on call order, since a tap or scene press already runs three frames before the next wait
 * begins.
 */
#include "DressingFixture.h"
#include "progression/ProgressTestAccess.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "steps/AccessoryMove.h"
#include "steps/AccessoryStep.h"
#include "steps/AccessoryUi.h"
#include "steps/HairExtensionStep.h"
#include "steps/HairExtensionUi.h"
#include "steps/HairPropsStep.h"
#include "steps/HairPropsUi.h"
#include "steps/StraightHair.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace tressel::testing {
namespace {

// The arguments are captured by value, so the returned function can run after this call has ended.
// It has to run before the next customer is requested, which is why the tests hand it to the
// fixture as its prepare step; the fixture's destructor removes the override again. For example,
// asking(1, 0, 0) gives a customer who wants an accessory but neither an extension nor a prop.
std::function<void(Progress&)> asking(int accessory, int extension, int props, HairStyle style = HairStyle::Global) {
    return [=](Progress& p) {
        CustomerRequest r;
        r.hairStyle = style;
        r.isAccessory = accessory;
        r.isExtension = extension;
        r.isProps = props;
        (void)p;
        ProgressTestAccess::OverrideNextCustomerRequest(r);
    };
}

// The lookups are used unchecked, so the button must have a child named id that carries a Text.
// Callers compare strings and convert the expected number with std::to_string.
std::string idOf(const Button& b) { return b.gameObject()->find("id")->getComponent<Text>()->text; }

// The row's buttons that are still on screen (the ones of an earlier showing leave at frame end).
std::vector<Button*> playingRow(AccessoryUi* ui) {
    // Destroyed children stay in the list until the frame ends, so without the filter a row
    // rebuilt within one frame would be counted twice. Child order is kept, which lets the tests
    // index the result by accessory value.
    std::vector<Button*> out;
    for (GameObject* c : ui->accessoryContent->children())
        if (!c->destroyed())
            if (auto* b = c->getComponent<Button>()) out.push_back(b);
    return out;
}

// ---------------- accessories ----------------

TEST(AccessoryStep, RowListsTheTenAccessoriesInValueOrderAtEveryShowing) {
    DressingFixture f(4, false, true, asking(1, 0, 0));
    ASSERT_TRUE(f.reach(PlayPhase::Accessory));
    auto* ui = f.engine().findObjectOfType<AccessoryUi>();
    // The second round shows that reopening the row replaces its buttons instead of adding to
    // them: ten again, not twenty.
    for (int showing = 0; showing < 2; ++showing) {
        auto row = playingRow(ui);
        ASSERT_EQ(row.size(), 10u);
        // Ids count from 0 but picture names from 1, so value 0 must show acces1 and value 9 must
        // show acces10.
        for (int v = 0; v < 10; ++v) {
            EXPECT_EQ(idOf(*row[v]), std::to_string(v));
            EXPECT_EQ(row[v]->gameObject()->find("img")->getComponent<Image>()->sprite,
                      Resources::load<Sprite>("Prefab/Accessory/Normal/acces" + std::to_string(v + 1)));
        }
        ui->gameObject()->setActive(false);
        f.frames(1); // the old buttons leave at the end of the frame
        ui->gameObject()->setActive(true);
    }
}

TEST(AccessoryStep, APressBeforeAChoiceSendsNothingAndOneAfterItPlacesTheChoice) {
    DressingFixture f(4, false, true, asking(1, 0, 0));
    ASSERT_TRUE(f.reach(PlayPhase::Accessory));
    auto* step = f.engine().findObjectOfType<AccessoryStep>();
    auto* ui = f.engine().findObjectOfType<AccessoryUi>();
    // Nothing is selected yet. The full second afterwards gives an accessory launched by mistake
    // time to appear before every child of the holder is checked.
    f.pressScene();
    f.seconds(1);
    for (GameObject* a : step->accessoryHolder->children()) EXPECT_FALSE(a->activeSelf());

    f.tap(*playingRow(ui)[3]);
    // Row position, holder child and SELECTED_ACCESSORY share one numbering, so tapping row entry
    // 3 must activate child 3.
    GameObject* chosen = step->accessoryHolder->child(3);
    auto* move = chosen->getComponent<AccessoryMove>();
    EXPECT_TRUE(chosen->activeSelf());
    EXPECT_TRUE(step->tutorialHand->activeSelf());
    EXPECT_EQ(f.phases()->SELECTED_ACCESSORY, 3);
    f.seconds(1);
    EXPECT_FALSE(move->isTargetFound) << "the tap on the row is not a press on the scene";

    f.pressScene();
    f.seconds(1);
    EXPECT_TRUE(move->isPlaced);
    // It lands where the player sees it, in the step camera's view.
    const Camera* camera = Camera::main(f.engine());
    ASSERT_NE(camera, nullptr);
    // A z above zero puts the point in front of the camera. Without that check, a point behind it
    // could still project to an x and y inside the screen.
    const Vec3 landed = camera->worldToScreenPoint(chosen->position());
    EXPECT_GT(landed.z, 0.0f);
    EXPECT_TRUE(landed.x >= 0 && landed.x <= static_cast<float>(Input::screenWidth()) && landed.y >= 0 &&
                landed.y <= static_cast<float>(Input::screenHeight()))
        << "landed at " << landed.x << ", " << landed.y;
    EXPECT_FALSE(step->tutorialHand->activeSelf());
    EXPECT_TRUE(move->targetPos->child(0)->activeSelf()) << "arrival effect";
    f.seconds(1.1f);
    int shownMessages = 0;
    for (GameObject* m : step->endMessages) shownMessages += m->activeSelf() ? 1 : 0;
    EXPECT_EQ(shownMessages, 1);
    // These 60 frames and the 66 before them make 2.1 s, counted from a moment when the accessory
    // had already landed, so the two second delay is over.
    f.seconds(1);
    EXPECT_TRUE(step->nextBtn->activeSelf());
    EXPECT_FALSE(chosen->activeSelf()) << "the flown accessory is hidden 2 s after arrival";
    EXPECT_EQ(chosen->position(), move->startPos->position());
}

// The cases sit on both sides of the limit: level 1 has no interstitial, level 2 has one, and 40
// is far beyond. Level 5 is high enough for one, so its absence there comes from the vip flag.
TEST(AccessoryStep, NextEndsThePhaseWithAnInterstitialFromLevelTwoOnAndNeverOnVipLevels) {
    struct Case {
        int level;
        bool vip;
        bool interstitial;
    };
    for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{40, false, true}, Case{5, true, false}}) {
        SCOPED_TRACE(c.level);
        DressingFixture f(c.level, c.vip, true, asking(1, 0, 0));
        // On the vip case the second argument makes reach switch free painting on before it ends
        // each earlier phase.
        ASSERT_TRUE(f.reach(PlayPhase::Accessory, c.vip));
        auto* step = f.engine().findObjectOfType<AccessoryStep>();
        f.tap(*playingRow(f.engine().findObjectOfType<AccessoryUi>())[0]);
        f.pressScene();
        f.seconds(3.2f);
        ASSERT_TRUE(step->nextBtn->activeSelf());
        f.tap(*step->nextBtn->getComponent<Button>());
        EXPECT_EQ(f.transcriptCount("postAccessory"), c.interstitial ? 1u : 0u);
        // CurrentPhase is an optional, so this holds both when another phase follows and when the
        // visit has no phase left.
        EXPECT_NE(f.phases()->CurrentPhase(), std::optional<PlayPhase>(PlayPhase::Accessory));
        // Ending the phase must keep the choice, and 0 is a real choice here: the first accessory
        // in the row.
        EXPECT_EQ(f.phases()->SELECTED_ACCESSORY, 0);
    }
}

// ---------------- extensions ----------------

TEST(HairExtensionStep, WithoutAReadyAdvertisementThePhasePassesAndStillReportsFourImpressions) {
    for (bool vip : {false, true}) {
        SCOPED_TRACE(vip);
        DressingFixture f(4, vip, false, asking(0, 1, 0));
        // Cleared before the visit starts, so the counts below cover this visit's lines alone.
        Services::transcript().clear();
        f.start();
        const auto p = f.phases()->CurrentPhase();
        EXPECT_TRUE(!p || *p != PlayPhase::HairExtension);
        // Ends the phases one at a time but stops at HairExtension should it turn up, so that the
        // check after the loop can still see it. Ending it here too would hide the failure. Eight
        // rounds bound the walk.
        for (int i = 0; i < 8 && f.phases()->CurrentPhase(); ++i) {
            if (*f.phases()->CurrentPhase() == PlayPhase::HairExtension) break;
            f.phases()->_OnPhaseFinished();
        }
        EXPECT_NE(f.phases()->CurrentPhase(), std::optional<PlayPhase>(PlayPhase::HairExtension));
        EXPECT_EQ(f.transcriptCount("\"adReady\":0"), vip ? 0u : 4u);
        EXPECT_EQ(f.transcriptCount("rvImpression"), vip ? 0u : 4u);
        EXPECT_EQ(f.transcriptCount("\"lastMissionID\":4,"), vip ? 0u : 4u) << "reported for this visit's level";
    }
}

TEST(HairExtensionStep, OffersAreFourDifferentExtensionsAndTheMysteryOnesKeepTheirPicture) {
    DressingFixture f(4, false, true, asking(0, 1, 0));
    ASSERT_TRUE(f.reach(PlayPhase::HairExtension));
    auto* ui = f.engine().findObjectOfType<HairExtensionUi>();
    for (int showing = 0; showing < 20; ++showing) {
        // The set takes in the whole list, so a duplicate offer makes it too small, and different
        // values left over from an earlier showing make it too large.
        std::set<int> offered(ui->list_styles.begin(), ui->list_styles.end());
        EXPECT_EQ(offered.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(idOf(*ui->btn_options[i]), std::to_string(ui->list_styles[i]));
            const Sprite* img = ui->btn_options[i]->gameObject()->find("img")->getComponent<Image>()->sprite;
            ASSERT_NE(img, nullptr);
            // Positions 0 and 1 are open offers, 2 and 3 are mystery offers. All four carry their
            // real id; the picture is what differs.
            if (i < 2)
                EXPECT_EQ(img->name, EnumName(static_cast<HairExtension>(ui->list_styles[i]))) << "a shown offer shows its extension";
            else
                EXPECT_EQ(img->name, "mystery") << "a mystery offer keeps its wrapped picture";
        }
        ui->gameObject()->setActive(false);
        ui->gameObject()->setActive(true);
    }
}

TEST(HairExtensionStep, AnAdvertisementClosedWithoutTheRewardLeavesTheOffersAndAnEarnedOnePutsTheExtensionOn) {
    DressingFixture f(4, false, true, asking(0, 1, 0));
    ASSERT_TRUE(f.reach(PlayPhase::HairExtension));
    auto* ui = f.engine().findObjectOfType<HairExtensionUi>();
    auto* step = f.engine().findObjectOfType<HairExtensionStep>();
    // The advertisement now closes without a reward. The same offer is tapped again afterwards, so
    // a refused attempt must leave the panel usable and the selection at -1, which stands for no
    // choice.
    Services::recorder().rewardResult = false;
    f.tap(*ui->btn_options[2]);
    f.seconds(2);
    EXPECT_TRUE(ui->panel_normal->activeSelf());
    EXPECT_EQ(f.phases()->SELECTED_EXTENSION, -1);
    EXPECT_FALSE(step->magicalHands->activeSelf());

    Services::recorder().rewardResult = true;
    // Taken from the list before the tap, because the picture on a mystery button does not tell
    // which extension is behind it.
    const int chosen = ui->list_styles[2];
    f.tap(*ui->btn_options[2]);
    EXPECT_FALSE(ui->panel_normal->activeSelf());
    EXPECT_TRUE(step->magicalHands->activeSelf());
    // The transcript was not cleared between the two taps, so a count of one also proves that the
    // advertisement closed early was not logged as watched.
    EXPECT_EQ(f.transcriptCount("rvWatched"), 1u);
    f.seconds(1.2f);
    EXPECT_EQ(f.phases()->SELECTED_EXTENSION, chosen);
    EXPECT_TRUE(step->extensionHolder->child(static_cast<std::size_t>(chosen))->activeSelf());
    EXPECT_FALSE(f.phases()->CURR_HAIR->activeSelf()) << "the extension replaces the hair";
    f.seconds(4);
    EXPECT_EQ(f.transcriptCount("postHairStyle"), 1u);
    EXPECT_NE(f.phases()->CurrentPhase(), std::optional<PlayPhase>(PlayPhase::HairExtension));
}

TEST(HairExtensionStep, EveryExtensionWearsItsOwnCopyOfTheStraightHairsFirstStrand) {
    DressingFixture f(4, false, true, asking(0, 1, 0));
    ASSERT_TRUE(f.reach(PlayPhase::HairExtension));
    const MaterialPtr strand0 = StraightStrandMaterial(*f.phases(), 0);
    ASSERT_TRUE(strand0);
    // A value planted by this test. The step is then switched off and on, and finding 7 on a copy
    // shows it was taken from strand 0 as it is now, not kept from the first showing.
    strand0->setFloat("_Marker", 7);
    auto* step = f.engine().findObjectOfType<HairExtensionStep>();
    step->gameObject()->setActive(false);
    step->gameObject()->setActive(true);
    for (GameObject* c : step->extensionHolder->children()) {
        auto* r = c->getComponent<Renderer>();
        // Owned, and a different object from strand 0, so a later change to one extension's
        // material cannot reach the straight hair.
        ASSERT_TRUE(r->ownsMaterial());
        EXPECT_NE(r->sharedMaterial(), strand0);
        EXPECT_EQ(r->sharedMaterial()->getFloat("_Marker"), 7.0f);
    }
}

TEST(HairExtensionStep, VipChoosesFreelyFromAllEightAndEndsWithoutAnInterstitial) {
    DressingFixture f(4, true, true, asking(0, 1, 0));
    ASSERT_TRUE(f.reach(PlayPhase::HairExtension));
    auto* ui = f.engine().findObjectOfType<HairExtensionUi>();
    EXPECT_TRUE(ui->panel_vip->activeSelf());
    EXPECT_FALSE(ui->panel_normal->activeSelf());
    // Buttons have to be found in the order of the extension values, since tapping row[5] is
    // expected to select extension 5.
    std::vector<Button*> row = ui->extensionContent->getComponentsInChildren<Button>();
    ASSERT_EQ(row.size(), 8u);
    f.tap(*row[5]);
    EXPECT_EQ(f.transcriptCount("ShowRewarded"), 0u);
    f.seconds(5.3f);
    EXPECT_EQ(f.phases()->SELECTED_EXTENSION, 5);
    EXPECT_EQ(f.transcriptCount("postHairStyle"), 0u);
    EXPECT_NE(f.phases()->CurrentPhase(), std::optional<PlayPhase>(PlayPhase::HairExtension));
}

TEST(HairExtensionStep, ThePlacedExtensionEndsThePhaseWithAnInterstitialFromLevelTwoOnAndNeverOnVipLevels) {
    struct Case {
        int level;
        bool vip;
        bool interstitial;
    };
    for (const Case c : {Case{1, false, false}, Case{2, false, true}, Case{4, true, false}}) {
        SCOPED_TRACE(c.level);
        // Levels 1 and 2 ask for a prop whatever the row says, which rules the extension out;
        // the ending looks at the level only when it comes.
        DressingFixture f(4, c.vip, true, asking(0, 1, 0));
        ASSERT_TRUE(f.reach(PlayPhase::HairExtension));
        Progress::Instance().SetCurrentLevel(c.level);
        auto* ui = f.engine().findObjectOfType<HairExtensionUi>();
        if (c.vip)
            f.tap(*ui->extensionContent->getComponentsInChildren<Button>()[2]);
        else
            f.tap(*ui->btn_options[0]);
        // With the three frames of the tap this makes 303 frames, about 5.05 s, and the phase must
        // still be running. The next 18 frames, up to about 5.35 s, must end it. A change to the
        // delays of this step can therefore fail either check.
        f.seconds(5.0f);
        EXPECT_EQ(f.phases()->CurrentPhase(), std::optional<PlayPhase>(PlayPhase::HairExtension)) << "praise first";
        f.seconds(0.3f);
        EXPECT_EQ(f.transcriptCount("postHairStyle"), c.interstitial ? 1u : 0u);
        EXPECT_NE(f.phases()->CurrentPhase(), std::optional<PlayPhase>(PlayPhase::HairExtension));
    }
}

// ---------------- props ----------------

TEST(HairPropsStep, OffersWalkTheCycleTwoAVisitAndStartOverAfterEight) {
    DressingFixture f(4, false, true, asking(0, 0, 1));
    ASSERT_TRUE(f.reach(PlayPhase::HairProps));
    auto* ui = f.engine().findObjectOfType<HairPropsUi>();
    const std::vector<std::pair<int, int>> expected{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {1, 2},
                                                    {3, 4}, {5, 6}, {7, 8}, {1, 2}, {3, 4}};
    // Visit 0 is the showing that reach produced, so the panel is switched off and on from visit 1
    // onward.
    for (std::size_t visit = 0; visit < expected.size(); ++visit) {
        if (visit > 0) {
            ui->gameObject()->setActive(false);
            ui->gameObject()->setActive(true);
        }
        // The list grows by two at each showing and is not emptied, so a visit finds its pair at 2
        // * visit and the place after it. On visit 2 the size is 6 and the pair 5, 6 sits at
        // places 4 and 5.
        ASSERT_EQ(ui->list_styles.size(), 2 * (visit + 1));
        EXPECT_EQ(ui->list_styles[2 * visit], expected[visit].first) << visit;
        EXPECT_EQ(ui->list_styles[2 * visit + 1], expected[visit].second) << visit;
        EXPECT_EQ(idOf(*ui->btn_options[1]), std::to_string(expected[visit].second));
    }
    // Four visits use up the numbers 1 to 8, so the tenth visit offers 3 and 4 for the third time
    // and leaves 5 as the next number.
    EXPECT_EQ(Progress::Instance().PropsNo(), 5);
}

TEST(HairPropsStep, AStoredNumberOutsideTheCycleStartsItOver) {
    struct Case {
        int stored, first, second;
    };
    // 7 is the last start whose pair still fits into eight; 8 would need a ninth prop. The largest
    // int is included because adding one to it overflows, so a range check that adds first would
    // fail here.
    for (const Case c : {Case{7, 7, 8}, Case{8, 1, 2}, Case{0, 1, 2}, Case{-4, 1, 2}, Case{std::numeric_limits<int>::max(), 1, 2}}) {
        SCOPED_TRACE(c.stored);
        const auto ask = asking(0, 0, 1);
        // The function holds ask and c by reference, which works because both are declared before
        // the fixture and outlive it.
        DressingFixture f(4, false, true, [&](Progress& p) {
            ask(p);
            p.SetPropsNo(c.stored);
        });
        ASSERT_TRUE(f.reach(PlayPhase::HairProps));
        auto* ui = f.engine().findObjectOfType<HairPropsUi>();
        ASSERT_EQ(ui->list_styles.size(), 2u);
        EXPECT_EQ(ui->list_styles[0], c.first);
        EXPECT_EQ(ui->list_styles[1], c.second);
        // For a stored 7 this is 9, itself outside the cycle, so the visit after that starts over
        // at 1.
        EXPECT_EQ(Progress::Instance().PropsNo(), c.second + 1);
    }
}

TEST(HairPropsStep, WithoutAReadyAdvertisementBothOffersAreDisabledAndTheCycleStillAdvances) {
    DressingFixture f(4, false, false, asking(0, 0, 1));
    ASSERT_TRUE(f.reach(PlayPhase::HairProps));
    auto* ui = f.engine().findObjectOfType<HairPropsUi>();
    for (Button* b : ui->btn_options) EXPECT_FALSE(b->interactable);
    // The number moves from 1 to 3 although neither offer could be taken: being shown uses a pair
    // up, not being chosen.
    EXPECT_EQ(Progress::Instance().PropsNo(), 3);
    EXPECT_EQ(f.transcriptCount("\"adReady\":0"), 2u);
}

TEST(HairPropsStep, SkipComesAfterOneSecondAndEndsThroughAnInterstitial) {
    DressingFixture f(4, false, true, asking(0, 0, 1));
    ASSERT_TRUE(f.reach(PlayPhase::HairProps));
    auto* ui = f.engine().findObjectOfType<HairPropsUi>();
    // 54 frames must leave the button hidden, and the 12 that follow carry the wait past one
    // second.
    f.seconds(0.9f);
    EXPECT_FALSE(ui->btn_skip->activeInHierarchy());
    f.seconds(0.2f);
    ASSERT_TRUE(ui->btn_skip->activeInHierarchy());
    f.tap(*ui->btn_skip->getComponent<Button>());
    EXPECT_EQ(f.transcriptCount("loseIt"), 1u);
    // Nothing follows the props in this visit, so ending them leaves no current phase at all.
    EXPECT_FALSE(f.phases()->CurrentPhase().has_value());
    EXPECT_EQ(f.phases()->SELECTED_HAIR_PROPS, -1);
}

TEST(HairPropsStep, AnEarnedPropShowsThenIsHiddenAgainWhenThePhaseEnds) {
    DressingFixture f(4, false, true, asking(0, 0, 1));
    ASSERT_TRUE(f.reach(PlayPhase::HairProps));
    auto* step = f.engine().findObjectOfType<HairPropsStep>();
    auto* ui = f.engine().findObjectOfType<HairPropsUi>();
    f.tap(*ui->btn_options[1]); // prop number 2
    // The first visit offers numbers 1 and 2. Offers count from 1 but the selection and hairProps
    // count from 0, so the second button gives 1.
    EXPECT_EQ(f.phases()->SELECTED_HAIR_PROPS, 1);
    EXPECT_TRUE(step->hairProps[1]->activeSelf());
    EXPECT_FALSE(step->panelHairProps->activeSelf());
    f.tap(*ui->btn_skip->getComponent<Button>()); // hidden with the panel: no second ending
    f.seconds(4.2f);
    EXPECT_FALSE(step->hairProps[1]->activeSelf());
    EXPECT_FALSE(f.phases()->CurrentPhase().has_value());
    EXPECT_EQ(f.transcriptCount("loseIt"), 0u);
    EXPECT_EQ(f.transcriptCount("rvWatched"), 1u);
}

} // namespace
} // namespace tressel::testing
