/*
 * Plays the ironing step through a complete washing fixture, from the first press to the tap on
 * the next button. Holding the pointer moves the iron down and lowers its progress from 1, and
 * that value is written to the clip height of three hair strands. When progress falls below the
 * threshold of the cut, the pass ends; after a delay the iron travels to the start of the second
 * pass, which irons the other three strands. After the second pass the glitter and later the next
 * button appear. Other tests cover the timed event popup, free painting, and what the next
 * customer finds.
 */
#include "WashingFixture.h"

#include "platform/Animator.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "services/InputManager.h"
#include "timed_event/ShortTimedEvent.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::shownCount;
using testing::WashingFixture;

// Returns -1 when the strand has no renderer or material, so such a strand cannot be mistaken for
// one that has been ironed.
float clipOf(const CombingHand& iron, std::size_t strand) {
    const Renderer* r = iron.ironingHairRenderer[strand];
    return r && r->sharedMaterial() ? r->sharedMaterial()->getFloat("_clipVertical") : -1.0f;
}

struct PassCase {
    HairCut cut;
    float threshold;
};

class IroningPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(IroningPass, CompletesOnceProgressFallsBelowTheCutsThreshold) {
    WashingFixture f(4, false, [](CustomerRequest& r) { r.hairCut = GetParam().cut; });
    f.startCombing();
    ASSERT_EQ(Progress::Instance().CURRENT_HAIRCUT(), GetParam().cut);
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Combing);
    CombingHand* iron = f.iron();
    ASSERT_TRUE(iron->isActiveAndEnabled());
    ASSERT_TRUE(iron->readyForIron);
    EXPECT_TRUE(iron->tutorialLoop->activeSelf());
    for (std::size_t i = 0; i < 6; ++i) ASSERT_NE(iron->ironingHairRenderer[i], nullptr);
    const float top = iron->gameObject()->position().y;
    // Holds the progress from before the latest frame. Together with the value after the loop it
    // shows that the pass ended on the very frame that crossed the threshold, neither early nor
    // late.
    float before = 1;
    // The bound of 600 frames turns a pass that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 600 && iron->readyForIron; ++i) {
        before = iron->progress;
        f.hold(1);
        if (iron->readyForIron) {
            EXPECT_GE(iron->progress, GetParam().threshold);
        }
    }
    ASSERT_FALSE(iron->readyForIron);
    EXPECT_LT(iron->progress, GetParam().threshold);
    EXPECT_GE(before, GetParam().threshold);
    EXPECT_LT(iron->gameObject()->position().y, top) << "the iron went down the hair";
    EXPECT_FALSE(iron->dragInitiated) << "a finished pass lets go";
    EXPECT_FALSE(iron->straightnerAnimator->GetBool("press"));
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(clipOf(*iron, i), iron->progress) << "strand " << i;
    // These strands belong to the second pass, so their clip value must not follow the progress of
    // the first.
    for (std::size_t i = 3; i < 6; ++i) EXPECT_NE(clipOf(*iron, i), iron->progress) << "strand " << i << " waits for the second pass";
}

INSTANTIATE_TEST_SUITE_P(Cuts, IroningPass,
                         ::testing::Values(PassCase{HairCut::SC, 0.3f}, PassCase{HairCut::UC, 0.15f}, PassCase{HairCut::VC, 0.15f}));

TEST(Ironing, TheIronTravelsThroughBothPointsBetweenPassesAndDragsWaitForIt) {
    WashingFixture f;
    f.startCombing();
    CombingHand* iron = f.iron();
    GameObject* self = iron->gameObject();
    for (int i = 0; i < 600 && iron->readyForIron; ++i) f.hold(1);
    // The count does not rise when the pass ends. It rises after the delay, together with the
    // start of the journey.
    ASSERT_EQ(iron->ironingStepCount, 0);
    f.lift();
    // The two waits bracket the delay: nothing has happened after 0.9 s, and the iron is moving by
    // 1.05 s.
    f.wait(0.9f);
    EXPECT_FALSE(iron->moveToNextPos);
    f.wait(0.15f);
    ASSERT_TRUE(iron->moveToNextPos);
    EXPECT_EQ(iron->ironingStepCount, 1);
    EXPECT_EQ(iron->progress, 1.0f);
    // Pressed while it travels: the press counts, the drags do not iron.
    const float clip3 = clipOf(*iron, 3);
    bool passedFirst = false;
    int frames = 0;
    for (; frames < 600 && iron->moveToNextPos; ++frames) {
        f.hold(1);
        EXPECT_TRUE(iron->dragInitiated);
        // Remembers whether the iron ever came within 0.001 of the first point, because by the end
        // of the loop it stands at the second.
        passedFirst = passedFirst || (self->position() - iron->nextPosStartPoint[0]->position()).length() < 0.001f;
        // The arrival frame is left out, as drags may iron again as soon as the journey is over.
        if (iron->moveToNextPos) {
            EXPECT_EQ(clipOf(*iron, 3), clip3);
        }
    }
    ASSERT_FALSE(iron->moveToNextPos);
    EXPECT_TRUE(passedFirst) << "through entry 0";
    // More than two frames means that the iron really travelled and did not jump from point to
    // point.
    EXPECT_GT(frames, 2);
    EXPECT_LT((self->position() - iron->nextPosStartPoint[1]->position()).length(), 0.001f);
    EXPECT_EQ(self->rotation(), iron->nextPosStartPoint[1]->rotation());
    EXPECT_TRUE(iron->readyForIron);

    // Still held from before the arrival: the second pass irons strands 3 to 5.
    for (int i = 0; i < 600 && iron->readyForIron; ++i) f.hold(1);
    ASSERT_FALSE(iron->readyForIron);
    for (std::size_t i = 3; i < 6; ++i) EXPECT_FLOAT_EQ(clipOf(*iron, i), iron->progress);
    f.lift();
    f.wait(1.05f);
    EXPECT_EQ(iron->ironingStepCount, 2);
    EXPECT_TRUE(f.combing()->glitter->activeSelf());
    EXPECT_FALSE(f.combing()->nextBtn->activeSelf());
    // The button follows later than the glitter, which was already shown at the check above while
    // the button was still hidden.
    f.wait(1.3f);
    EXPECT_TRUE(f.combing()->nextBtn->activeSelf());
    EXPECT_EQ(iron->straightnerAnimator->currentState(), "moveOut");
}

TEST(Ironing, EveryCustomersIronTravelsTheWholePathBetweenPasses) {
    WashingFixture f;
    f.startCombing();
    CombingHand* iron = f.iron();
    iron->cursor_position = 1; // as a customer before might have left it
    // Hiding and showing the iron stands for the arrival of the next customer. Showing it must put
    // back the path position, or the iron would skip the first point.
    setShown(iron->gameObject(), false);
    setShown(iron->gameObject(), true);
    EXPECT_EQ(iron->cursor_position, 0);
    EXPECT_EQ(iron->progress, 1.0f);
    EXPECT_EQ(iron->ironingStepCount, 0);
}

TEST(Ironing, WhileTheTimedEventPopupIsOpenPressesAndDragsAreIgnoredAndLiftingReleasesNothing) {
    WashingFixture f;
    f.startCombing();
    CombingHand* iron = f.iron();
    const Vec3 start = iron->gameObject()->position();
    // The flag is shared by the whole process and is set directly here, without opening a real
    // popup.
    ShortTimedEvent::isSTEPopupActive = true;
    f.hold(20);
    EXPECT_FALSE(iron->dragInitiated);
    EXPECT_EQ(iron->gameObject()->position(), start);
    EXPECT_TRUE(iron->tutorialLoop->activeSelf());
    f.lift();
    ShortTimedEvent::isSTEPopupActive = false;
    // The earlier hold was ignored completely, so it takes a new press after the popup closes to
    // start the drag.
    f.hold(5);
    ASSERT_TRUE(iron->dragInitiated);
    ShortTimedEvent::isSTEPopupActive = true;
    const Vec3 held = iron->gameObject()->position();
    f.hold(10);
    EXPECT_EQ(iron->gameObject()->position(), held);
    // The release is ignored as well, so the iron stays pressed and the drag stays open, although
    // the pointer is up.
    f.lift();
    EXPECT_TRUE(iron->dragInitiated);
    EXPECT_TRUE(iron->straightnerAnimator->GetBool("press"));
    ShortTimedEvent::isSTEPopupActive = false;
}

struct StraightCase {
    const char* name;
    bool freePainting;
};

class IroningHair : public ::testing::TestWithParam<StraightCase> {};

TEST_P(IroningHair, TheStepShowsTheStraightHairUnderTheColouredStrands) {
    WashingFixture f;
    f.startCombing();
    if (GetParam().freePainting) {
        // The step was already shown in the ordinary mode. The flag takes effect when the step and
        // the iron are shown again, so both are hidden and brought back, the step before the iron.
        InputManager::mInstance->isFreePainting = 1;
        setShown(f.combing()->gameObject(), false);
        setShown(f.iron()->gameObject(), false);
        setShown(f.combing()->gameObject(), true);
        setShown(f.iron()->gameObject(), true);
    }
    HairData* hair = f.hair();
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(hair->staticPatchHair->activeSelf());
    if (GetParam().freePainting) {
        for (GameObject* o : {hair->freePaintStraightning1, hair->freePaintStraightning2, hair->freePaintStraightHair})
            EXPECT_TRUE(o->activeSelf()) << o->name();
        EXPECT_FALSE(hair->_meshToPaint->activeSelf());
        // The numbers cross over: the first renderer comes from the second straightening object
        // and the second renderer from the first.
        EXPECT_EQ(f.iron()->ironingHairRenderer1, hair->freePaintStraightning2->getComponent<Renderer>());
        EXPECT_EQ(f.iron()->ironingHairRenderer2, hair->freePaintStraightning1->getComponent<Renderer>());
        for (int i = 0; i < 600 && f.iron()->readyForIron; ++i) f.hold(1);
        // The first free painting mesh runs 0.2 below the progress. If the pass ended at 0.25, its
        // clip value would be 0.05.
        EXPECT_FLOAT_EQ(f.iron()->ironingHairRenderer1->sharedMaterial()->getFloat("_clipVertical"), f.iron()->progress - 0.2f);
        // Put back by hand, because the flag lives on the shared input manager.
        InputManager::mInstance->isFreePainting = 0;
    } else {
        EXPECT_TRUE(hair->_meshToStraight->activeSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, IroningHair, ::testing::Values(StraightCase{"Strands", false}, StraightCase{"FreePainting", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct IroningEndCase {
    const char* name;
    bool vip;
};

class IroningEnd : public ::testing::TestWithParam<IroningEndCase> {};

TEST_P(IroningEnd, NextEndsThePhaseWithAnInterstitialExceptOnVipLevels) {
    WashingFixture f(4, GetParam().vip);
    f.startCombing();
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Combing);
    CombingHand* iron = f.iron();
    for (int pass = 0; pass < 2; ++pass) {
        // On the first pass the iron is ready and this loop does nothing. On the second it lets
        // frames go by, with the pointer up, through the delay and the journey.
        for (int i = 0; i < 600 && !iron->readyForIron; ++i) f.lift();
        for (int i = 0; i < 600 && iron->readyForIron; ++i) f.hold(1);
        f.lift();
    }
    // The button appears some time after the last pass, so frames are run with the pointer up
    // until it does.
    for (int i = 0; i < 600 && !f.combing()->nextBtn->activeSelf(); ++i) f.lift();
    auto* next = f.combing()->nextBtn->getComponent<Button>();
    ASSERT_TRUE(next->isActiveAndEnabled());
    EXPECT_EQ(shownCount(f.combing()->endMessages1), 1);
    f.tap(*next);
    EXPECT_NE(f.phases()->CurrentPhase(), PlayPhase::Combing);
    // The transcript must name the postCombing placement on a regular level and must not on a VIP
    // level.
    EXPECT_EQ(Services::transcript().contains("postCombing"), !GetParam().vip);

    // The next customer's ironing shows the step and its panel again, without this one's praise.
    const CombingState* state = f.engine().findObjectOfType<CombingState>(true);
    // Showing these three objects again repeats what the next customer's ironing does. The praise
    // and glitter of this customer must be gone, even though nothing here hides them directly.
    for (GameObject* o : {state->combing_step, state->panel_combing, state->step_combing}) setShown(o, true);
    EXPECT_EQ(shownCount(f.combing()->endMessages1), 0);
    EXPECT_FALSE(f.combing()->glitter->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Levels, IroningEnd, ::testing::Values(IroningEndCase{"Vip", true}, IroningEndCase{"Regular", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tressel
