/*
 * Plays the trimming phase through simulated pointer frames and checks it from the choice of a cut
 * to the end of the phase. Tests set the level up in the fixture, call start, pick a cut where the
 * panel asks for one, and then hold the pointer so that the scissors travel along the hair's
 * waypoints. The trimmer's cursor_position says which waypoint it heads for and its clip_ratio how
 * far across it is. Loops advance one frame at a time, so that brief states are seen.
 */
#include "TrimmingFixture.h"

#include "colouring/BrushTipView.h"
#include "phases/TrimmingState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "services/CameraManager.h"
#include "services/InputManager.h"
#include "timed_event/ShortTimedEvent.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tressel {
namespace {

using testing::shownCount;
using testing::TrimmingFixture;

// Replaces the current hair's cut line with one through the given x positions (y apart, so
// no two waypoints coincide) and starts a fresh run on it, as the panel does.
void setPath(TrimmingFixture& f, std::initializer_list<float> xs) {
    GameObject* mesh = f.hair()->_meshToTrim.get();
    ASSERT_NE(mesh, nullptr);
    // The child list is copied first, so the loop does not walk the mesh's own list while its
    // children are being destroyed.
    for (GameObject* w : std::vector<GameObject*>(mesh->children())) f.engine().destroy(w);
    float y = 0;
    for (float x : xs) {
        GameObject* w = f.engine().createObject("Waypoint", mesh);
        w->setPosition({x, 1.0f + y, 0});
        y += 0.05f;
    }
    // The old waypoints must be gone before the hair is set up again, or they could end up in the
    // new path. The hair goes first; the step and the trimmer are told only once its path is
    // ready.
    f.engine().flushDestroyed();
    f.hair()->InitialSetup();
    f.step()->_onHairSpawned();
    f.trimmer()->OnHairSpawned();
}

struct SelectionCase {
    const char* name;
    int level;
    int multiplier;
    bool selection;
};

class TrimmingSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(TrimmingSelection, OnlyTheVeryFirstLevelGoesStraightToTheScissors) {
    const SelectionCase& c = GetParam();
    TrimmingFixture f(c.level, false, [&](Progress& p) { p.SetLevelMultiplier(c.multiplier); });
    f.start();
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Trimming);
    EXPECT_EQ(f.ui()->hairCutSelectionPanel->activeInHierarchy(), c.selection);
    EXPECT_EQ(f.scissors()->activeInHierarchy(), !c.selection);
    EXPECT_EQ(f.hair()->blinkingLine->activeSelf(), !c.selection);
    if (c.selection) {
        EXPECT_TRUE(f.ui()->type1->activeSelf());
        EXPECT_FALSE(f.ui()->type2->activeSelf());
        return;
    }
    const GameObject* first = f.hair()->positions.front().get();
    EXPECT_EQ(f.scissors()->position(), first->position());
    EXPECT_TRUE(f.step()->tutSign->activeSelf());
    EXPECT_TRUE(f.engine().find("CameraRig/cam_step1"));
}

// The level number alone does not decide: level 1 with multiplier 0 goes straight to the scissors,
// while the same level with multiplier 1 offers the choice.
INSTANTIATE_TEST_SUITE_P(Levels, TrimmingSelection,
                         ::testing::Values(SelectionCase{"FirstLevel", 1, 0, false}, SelectionCase{"SecondLevel", 2, 0, true},
                                           SelectionCase{"FirstLevelAfterTheWrap", 1, 1, true},
                                           SelectionCase{"Balayage", 6, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
    int level; // 4: Global, so the Type1 folder; 6: Balayage, so Type2
    int index;
    HairCut cut;
    const char* folder;
};

class TrimmingCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(TrimmingCut, ReplacesTheHairWithTheChosenCutFromTheStyleFolder) {
    const CutCase& c = GetParam();
    TrimmingFixture f(c.level);
    // Mark the copies of each folder, to tell which one was loaded.
    for (const char* folder : {"Type1", "Type2"}) {
        const std::string path = std::string("Prefab/Hair/HairCut/") + folder + "/" + std::string(EnumName(c.cut));
        const Template* real = Resources::load<Template>(path);
        ASSERT_NE(real, nullptr);
        // The original build function is copied into the lambda, because the path now leads to
        // this wrapper: looking the template up again from inside would make it call itself
        // without end. The wrapper builds the hair as before and then tags the root. folder may be
        // captured as a pointer, since it points to a string literal.
        Resources::addTemplate(path, [build = real->build, folder](GameObject& root) {
            build(root);
            root.setTag(folder);
        });
    }
    f.start();
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    const Ref<GameObject> before = f.phases()->CURR_HAIR;
    ASSERT_TRUE(before);
    f.ui()->SelectHairCut(c.index);
    EXPECT_FALSE(before) << "the old hair object is gone";
    GameObject* hair = f.phases()->CURR_HAIR.get();
    ASSERT_NE(hair, nullptr);
    EXPECT_EQ(hair->name(), std::string(EnumName(c.cut)));
    EXPECT_EQ(hair->tag(), c.folder);
    EXPECT_EQ(hair->parent(), f.phases()->hairHolder);
    EXPECT_EQ(Progress::Instance().CURRENT_HAIRCUT(), c.cut);
    EXPECT_FALSE(f.ui()->hairCutSelectionPanel->activeSelf());
    EXPECT_TRUE(f.scissors()->activeInHierarchy());
    EXPECT_EQ(f.trimmer()->positions.size(), f.hair()->positions.size());
    EXPECT_TRUE(f.hair()->blinkingLine->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Buttons, TrimmingCut,
                         ::testing::Values(CutCase{4, 1, HairCut::SC, "Type1"}, CutCase{4, 2, HairCut::UC, "Type1"},
                                           CutCase{6, 3, HairCut::VC, "Type2"}, CutCase{6, 1, HairCut::SC, "Type2"}));

TEST(Trimming, AnUnknownCutIndexKeepsTheCurrentCut) {
    TrimmingFixture f(4); // row 3 asks for VC
    f.start();
    f.ui()->SelectHairCut(7);
    EXPECT_EQ(Progress::Instance().CURRENT_HAIRCUT(), HairCut::VC);
    ASSERT_TRUE(f.phases()->CURR_HAIR);
    EXPECT_EQ(f.phases()->CURR_HAIR->name(), "VC");
}

TEST(Trimming, CompletesOnlyWhenAcrossAndHeadingForTheLastWaypoint) {
    TrimmingFixture f(1);
    f.start();
    // The path reaches the far side at its second waypoint, comes back, and ends there again.
    setPath(f, {0.25f, -0.25f, 0.25f, -0.25f});
    // The ends at 0.25 and -0.25 lie 0.5 apart, and index 1 is already at the far end. clip_ratio
    // therefore passes 0.99 while the cursor is still below 3, the last index, and the cut must go
    // on.
    bool sawFarSideEarly = false;
    for (int i = 0; i < 2000 && !f.trimmer()->isTrimmingDone; ++i) {
        f.hold(1);
        if (f.trimmer()->clip_ratio > 0.99f && f.trimmer()->cursor_position < 3) {
            sawFarSideEarly = true;
            EXPECT_FALSE(f.trimmer()->isTrimmingDone) << "across, but not heading for the last waypoint";
        }
    }
    // Shows that the loop really met the early crossing; otherwise the check inside it might never
    // have run.
    EXPECT_TRUE(sawFarSideEarly);
    ASSERT_TRUE(f.trimmer()->isTrimmingDone);
    EXPECT_GE(f.trimmer()->cursor_position, 3);
    EXPECT_GT(f.trimmer()->clip_ratio, 0.99f);
}

TEST(Trimming, APathWhoseEndsShareTheirXCountsAsCrossedInsteadOfMeasuringNotANumber) {
    TrimmingFixture f(1);
    f.start();
    setPath(f, {0.1f, -0.2f, 0.1f});
    // Both ends are at x 0.1, so the length is 0 and a share of it would be 0 divided by 0. The
    // crossing counts as made, which leaves the cursor to decide: with three waypoints the cut
    // ends at index 2.
    EXPECT_EQ(f.trimmer()->initialLength, 0.0f);
    ASSERT_TRUE(f.holdUntilDone());
    EXPECT_EQ(f.trimmer()->cursor_position, 2) << "done once heading for the last waypoint, not before";
    GameObject* cut = f.hair()->_meshToTrim.get();
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(std::isnan(cut->getComponent<Renderer>()->sharedMaterial()->getFloat("_clipHorizontal")));
    EXPECT_FALSE(std::isnan(f.step()->progBar->getComponentInChildren<Image>(true)->fillAmount));
}

TEST(Trimming, LiftingPausesAndPressingResumes) {
    TrimmingFixture f(1);
    f.start();
    // Emptied so that the first AudioSource1 entry read below comes from the press and not from
    // the level's start.
    Audio::clearJournal();
    f.hold(20);
    GameObject* cut = f.hair()->_meshToTrim.get();
    ASSERT_NE(cut, nullptr);
    const auto* hairAnimator = f.phases()->CURR_HAIR->getComponent<Animator>();
    EXPECT_TRUE(f.trimmer()->scissor_animator->GetBool("trim"));
    EXPECT_TRUE(f.step()->anim_scissorParent->GetBool("isCutting"));
    EXPECT_TRUE(hairAnimator->GetBool("move"));
    const Vec3 held = f.scissors()->position();
    EXPECT_LT(f.trimmer()->progress, 1.0f);
    // The cut line follows the scissors on the trimming mesh's own material; the bar shows what is done.
    Renderer* r = cut->getComponent<Renderer>();
    // progress and clip_ratio are separate values: the first drives _clipHorizontal, the second
    // fills the bar. Without a material of its own the mesh would pass its cut line on to others
    // using the same one.
    ASSERT_TRUE(r->ownsMaterial());
    EXPECT_FLOAT_EQ(r->sharedMaterial()->getFloat("_clipHorizontal"), f.trimmer()->progress);
    EXPECT_FLOAT_EQ(f.step()->progBar->getComponentInChildren<Image>(true)->fillAmount, f.trimmer()->clip_ratio);
    // Hair bits fall in the hair's base colour while the blades cut.
    ParticleSystem* bits = f.trimmer()->particle_system;
    ASSERT_NE(bits, nullptr);
    EXPECT_TRUE(bits->isEmitting());
    EXPECT_GT(bits->particleCount(), 0);
    const Color base = Progress::GetBaseHairHexColor(Progress::Instance().GetNextCustomerRequest().baseColor);
    EXPECT_EQ(bits->startColor, base);
    EXPECT_EQ(bits->material->getColor("_TintColor"), base);
    const auto scissorsSound = Audio::journalOf("AudioSource1");
    ASSERT_FALSE(scissorsSound.empty());
    EXPECT_EQ(scissorsSound.front().clip, "Scissors");

    f.lift(15);
    EXPECT_EQ(f.scissors()->position(), held) << "a lifted finger leaves the scissors where they are";
    EXPECT_FALSE(f.trimmer()->dragInitiated);
    EXPECT_FALSE(f.trimmer()->scissor_animator->GetBool("trim"));
    EXPECT_FALSE(f.step()->anim_scissorParent->GetBool("isCutting"));
    EXPECT_FALSE(hairAnimator->GetBool("move"));
    EXPECT_FALSE(bits->isEmitting());

    f.hold(20);
    EXPECT_NE(f.scissors()->position(), held);
    EXPECT_TRUE(f.holdUntilDone());
}

TEST(Trimming, WhileTheTimedEventPopupIsOpenPressesAndDragsAreIgnoredAndLiftingReleasesNothing) {
    TrimmingFixture f(1);
    f.start();
    const Vec3 start = f.scissors()->position();
    ShortTimedEvent::isSTEPopupActive = true;
    f.hold(30);
    EXPECT_EQ(f.scissors()->position(), start);
    EXPECT_FALSE(f.trimmer()->isTrimmingStarted);
    EXPECT_TRUE(f.step()->tutSign->activeSelf());
    // The pointer is lifted while the popup is still open, so that the hold after it closes is a
    // fresh press and not the rest of the old one.
    f.lift();

    ShortTimedEvent::isSTEPopupActive = false;
    f.hold(10);
    ASSERT_TRUE(f.trimmer()->dragInitiated);
    // This time the popup opens in the middle of a drag. The lift is swallowed as well, so
    // dragInitiated and the cutting animation stay on.
    ShortTimedEvent::isSTEPopupActive = true;
    const Vec3 held = f.scissors()->position();
    f.hold(10);
    EXPECT_EQ(f.scissors()->position(), held) << "drags are ignored";
    f.lift();
    EXPECT_TRUE(f.trimmer()->dragInitiated) << "the lift did not release the scissors";
    EXPECT_TRUE(f.trimmer()->scissor_animator->GetBool("trim"));
    ShortTimedEvent::isSTEPopupActive = false;
}

TEST(Trimming, TheTutorialSignGoesAtTheFirstPressOfEachRunOnly) {
    TrimmingFixture f(1);
    f.start();
    GameObject* sign = f.step()->tutSign;
    ASSERT_TRUE(sign->activeSelf());
    f.hold(2);
    EXPECT_FALSE(sign->activeSelf());
    f.lift();
    // Switched back on by hand, so that a second press of the same run that hid it would be
    // noticed.
    sign->setActive(true);
    f.hold(2);
    EXPECT_TRUE(sign->activeSelf()) << "a later press of the same run leaves it";
    f.lift();
    f.trimmer()->OnHairSpawned();
    EXPECT_TRUE(sign->activeSelf());
    f.hold(2);
    EXPECT_FALSE(sign->activeSelf()) << "a new run's first press hides it again";
}

TEST(Trimming, ThePathWaypointsAreVisitedInOrderAndTheScissorsTurnToThem) {
    TrimmingFixture f(1);
    f.start();
    const auto& path = f.trimmer()->positions;
    ASSERT_GE(path.size(), 2u);
    int lastCursor = 0;
    for (int i = 0; i < 2000 && !f.trimmer()->isTrimmingDone; ++i) {
        // One frame per check: with longer holds two waypoints could pass between two readings,
        // and the limit of one step would fail.
        f.hold(1);
        EXPECT_GE(f.trimmer()->cursor_position, lastCursor);
        EXPECT_LE(f.trimmer()->cursor_position - lastCursor, 1) << "never skips a waypoint";
        lastCursor = f.trimmer()->cursor_position;
    }
    ASSERT_TRUE(f.trimmer()->isTrimmingDone);
    const Vec3 end = path.back()->position();
    EXPECT_LT((f.scissors()->position() - end).length(), 0.01f);
}

struct TrimmingEndCase {
    const char* name;
    int level;
    bool vip;
    int multiplier;
    bool interstitial;
};

class TrimmingEnd : public ::testing::TestWithParam<TrimmingEndCase> {};

TEST_P(TrimmingEnd, CleansUpShowsNextAndEndsThePhase) {
    const TrimmingEndCase& c = GetParam();
    TrimmingFixture f(c.level, c.vip, [&](Progress& p) { p.SetLevelMultiplier(c.multiplier); });
    f.start();
    // Rows that open the panel need a cut before the scissors can be held; index 2 is UC.
    if (f.ui()->hairCutSelectionPanel->activeSelf()) f.ui()->SelectHairCut(2);
    ASSERT_TRUE(f.holdUntilDone());
    // Taken before the end sequence removes the trimmed mesh, as the Ref is what shows the
    // removal. The blinking line has to outlive that mesh, because its animator is still read
    // afterwards.
    const Ref<GameObject> cut = f.hair()->_meshToTrim;
    GameObject* line = f.hair()->blinkingLine;
    f.lift();
    EXPECT_FALSE(f.trimmer()->moveTrimmerOut);

    // wait lifts for one frame and then runs 31 more, so this is 32 frames. The scissors are then
    // on their way out but still shown; the button is expected only after the longer wait further
    // down.
    f.wait(0.5f);
    EXPECT_TRUE(f.trimmer()->moveTrimmerOut);
    const Vec3 flying = f.scissors()->position();
    f.wait(0.5f);
    EXPECT_NE(f.scissors()->position(), flying) << "the scissors fly towards their out point";
    EXPECT_EQ(shownCount(f.step()->endMessages), 1);
    EXPECT_FALSE(cut) << "the trimmed part is removed";
    const auto& states = line->getComponent<Animator>()->history();
    EXPECT_NE(std::find(states.begin(), states.end(), "fadeOut"), states.end());
    EXPECT_TRUE(f.scissors()->activeSelf());
    EXPECT_FALSE(f.step()->nextBtn->activeSelf());

    f.wait(1.0f);
    EXPECT_FALSE(f.scissors()->activeSelf());
    auto* next = f.step()->nextBtn->getComponent<Button>();
    ASSERT_TRUE(next->isActiveAndEnabled());
    f.tap(*next);
    EXPECT_FALSE(f.step()->nextBtn->activeSelf());
    EXPECT_NE(f.phases()->CurrentPhase(), PlayPhase::Trimming) << "the phase is over";
    EXPECT_EQ(Services::transcript().contains("postTrimming"), c.interstitial);
}

// Only the plain second level expects the postTrimming entry: the VIP visit at the same level goes
// without it, and so does level 1 even with multiplier 1.
INSTANTIATE_TEST_SUITE_P(Levels, TrimmingEnd,
                         ::testing::Values(TrimmingEndCase{"FirstLevel", 1, false, 0, false}, TrimmingEndCase{"Vip", 2, true, 0, false},
                                           TrimmingEndCase{"SecondLevel", 2, false, 0, true},
                                           // The cut is offered after the wrap, but the level number is 1.
                                           TrimmingEndCase{"FirstLevelAfterTheWrap", 1, false, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Trimming, LeavingThePhaseMidCutStopsTheScissorsListening) {
    TrimmingFixture f(1);
    f.start();
    f.hold(10);
    ASSERT_TRUE(f.trimmer()->dragInitiated);
    // The phase is left with the finger still down and no lift, so the reset itself has to end the
    // cut and bring progress and clip_ratio back to 0.
    f.phases()->Machine()->Reset();
    EXPECT_FALSE(f.scissors()->activeInHierarchy());
    EXPECT_EQ(f.trimmer()->progress, 0.0f);
    EXPECT_EQ(f.trimmer()->clip_ratio, 0.0f);
    // Only the colouring brush's bristles listen still: they do for as long as they live.
    EXPECT_EQ(InputManager::MouseDragged.handlerCount(), f.engine().findObjectsOfType<BrushTipView>(true).size());
}

} // namespace
} // namespace tressel
