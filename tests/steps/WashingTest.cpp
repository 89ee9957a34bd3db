/*
 * Plays the washing phase frame by frame through WashingFixture and checks what it leaves in the
 * scene. The order is fixed: the hands fly in, a held press carries them along their waypoints
 * while foam builds up, and the last waypoint ends the shampoo. The shower then replaces the hands
 * and washes until little foam is left, after which the phase closes by itself or through a
 * button. Tests that start at a later stage first play the earlier ones with the fixture's
 * helpers. A press and a drag are separate frames throughout, so a first held frame starts a drag
 * and the next one moves something.
 */
#include "WashingFixture.h"

#include "platform/Animator.h"
#include "platform/GradualFade.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "services/InputManager.h"
#include "steps/ShampooHandler.h"
#include "steps/WashingUi.h"
#include "timed_event/ShortTimedEvent.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::shownCount;
using testing::WashingFixture;

// The sprinkler is chosen before the start, because the phase start is what dresses the scene from
// the saved progress. The selection counts from 1 and the taps' children from 0, so choosing 3
// must leave just child 2 active.
TEST(Washing, PhaseStartDressesTheWashingHairAndMakesTheFinalHairASecondLater) {
    WashingFixture f(4, false, {});
    Progress::Instance().SetSelectedSprinkler(3);
    f.start();
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Washing);
    WashingStep* step = f.step();
    EXPECT_FALSE(step->showerHand->activeSelf());
    EXPECT_FALSE(step->hairHolder_afterBlend->activeSelf());
    EXPECT_EQ(shownCount(step->endMessages1) + shownCount(step->endMessages2), 0);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(step->tapParent->child(i)->activeSelf(), i == 2) << "tap " << i;
    GameObject* washingHair = step->_washingHair.get();
    ASSERT_NE(washingHair, nullptr);
    EXPECT_EQ(washingHair->parent(), step->hairHolder_beforeBlend);
    EXPECT_EQ(washingHair->name(), "WASHING2");
    EXPECT_FALSE(step->_finalHair);
    // The checks at 0.9 s and 1.1 s bracket the one-second delay from both sides, so a final hair
    // made too early fails as well as one made too late.
    f.wait(0.9f);
    EXPECT_FALSE(step->_finalHair);
    f.wait(0.2f);
    ASSERT_TRUE(step->_finalHair);
    EXPECT_EQ(step->_finalHair->parent(), step->hairHolder_afterBlend);
    EXPECT_FALSE(step->_finalHair->activeInHierarchy()) << "made hidden, shown after the shampoo";
}

// The hands start with isShampooDone set, which keeps them deaf to touches until their entry event
// clears it. A drag begins on a new press, so a finger already down when the event comes has to be
// lifted and put down again before anything moves.
TEST(Washing, InputBeforeTheHandsAreInIsIgnored) {
    WashingFixture f;
    f.start();
    WashingHands* hands = f.hands();
    const Vec3 start = hands->gameObject()->position();
    ASSERT_TRUE(hands->isShampooDone);
    // Pressed during the entry and held past it: the press came too early, so nothing moves.
    f.hold(90);
    EXPECT_FALSE(hands->isShampooDone) << "the entry event has come";
    EXPECT_FALSE(hands->dragInitiated);
    EXPECT_EQ(hands->gameObject()->position(), start);
    EXPECT_EQ(f.foam()->particleCount(), 0);
    EXPECT_TRUE(hands->tutorialHand->activeSelf()) << "the tutorial hand shows until a counted press";
    f.lift();
    f.hold(10);
    EXPECT_TRUE(hands->dragInitiated);
    EXPECT_NE(hands->gameObject()->position(), start);
    EXPECT_FALSE(hands->tutorialHand->activeSelf());
    EXPECT_GT(f.foam()->particleCount(), 0);
}

// Caps the foam system, so that the same path is played with much foam and with hardly any.
struct ShampooCase {
    const char* name;
    int maxFoam;
};

class ShampooEnd : public ::testing::TestWithParam<ShampooCase> {};

// The cursor is the index of the waypoint being approached. It stays below the number of waypoints
// while the path lasts and equals it at the end. The 3000 frames are a guard against a path that
// does not finish.
TEST_P(ShampooEnd, ComesExactlyAtTheLastWaypointHoweverMuchFoamThereIs) {
    WashingFixture f;
    f.start();
    f.foam()->maxParticles = GetParam().maxFoam;
    WashingHands* hands = f.hands();
    f.waitForHands();
    const int waypoints = static_cast<int>(hands->positions.size());
    bool patchTouched = false;
    for (int i = 0; i < 3000 && !hands->isShampooDone; ++i) {
        EXPECT_LT(hands->cursor_position, waypoints);
        // The patches are looked up through the washing hair again in each frame, and a touch is
        // read from the material flag it leaves behind. The result is latched, since one touch on
        // the way is enough.
        if (GameObject* hair = f.step()->_washingHair.get())
            for (ShampooHandler* p : hair->getComponentsInChildren<ShampooHandler>())
                patchTouched = patchTouched || p->getComponent<Renderer>()->sharedMaterial()->getInt("_FlowBool") == 1;
        f.hold(1);
    }
    ASSERT_TRUE(hands->isShampooDone);
    EXPECT_TRUE(patchTouched) << "the hands touched a foam patch on the way";
    EXPECT_EQ(hands->cursor_position, waypoints);
    EXPECT_EQ(hands->gameObject()->position(), hands->positions.back()->position());
    EXPECT_FALSE(hands->dragInitiated) << "released at the end";
    // Written in the drag frame; the frame's own foam is emitted after it.
    EXPECT_LE(f.step()->TotalFoamParticles, static_cast<float>(f.foam()->particleCount()));
    EXPECT_GE(f.step()->TotalFoamParticles, static_cast<float>(f.foam()->particleCount() - 10));
    // With the cap of 10 the lower bound above is zero or less and proves nothing, so this line is
    // what shows that foam was counted in that case.
    EXPECT_GT(f.step()->TotalFoamParticles, 0.0f);
    EXPECT_LE(f.foam()->particleCount(), GetParam().maxFoam);

    // The end is set in the drag frame, and its consequences are looked for one frame later: the
    // hair holders swap, the first message shows and the camera changes.
    f.runner.step();
    EXPECT_FALSE(f.step()->_washingHair) << "the washing hair goes";
    EXPECT_TRUE(f.step()->hairHolder_afterBlend->activeSelf());
    EXPECT_EQ(shownCount(f.step()->endMessages1), 1);
    EXPECT_TRUE(f.engine().find("CameraRig/cam_step3_washing"));
    f.wait(0.5f);
    const Vec3 leaving = hands->gameObject()->position();
    EXPECT_NE(leaving, hands->positions.back()->position()) << "flying out";
    // Half a second in, the hands are still leaving and the shower must wait. The next wait brings
    // the total to 1.1 s, just past the one-second delay.
    EXPECT_FALSE(f.step()->showerHand->activeSelf());
    f.wait(0.6f);
    EXPECT_TRUE(f.step()->showerHand->activeSelf()) << "the shower comes a second after the shampoo";
}

// The bar starts each customer empty and fills with the path, whatever the foam: full when the
// hands reach the last waypoint and not before.
TEST_P(ShampooEnd, TheBarStartsEmptyAndIsFullWhenThePathEnds) {
    WashingFixture f;
    f.start();
    f.foam()->maxParticles = GetParam().maxFoam;
    WashingHands* hands = f.hands();
    Image* bar = hands->progressBar;
    ASSERT_TRUE(bar);
    bar->fillAmount = 1; // as the customer before left it
    GameObject* handsObject = hands->gameObject();
    // Switching the hands off and on runs their enabling again, which has to clear a bar left
    // full.
    handsObject->setActive(false);
    handsObject->setActive(true);
    EXPECT_EQ(bar->fillAmount, 0.0f) << "each customer's bar starts empty";
    f.waitForHands();
    float last = 0;
    for (int i = 0; i < 3000 && !hands->isShampooDone; ++i) {
        f.hold(1);
        // The frame that finishes the path also fills the bar, so the loop leaves before the check
        // that the bar is still below 1.
        if (hands->isShampooDone) break;
        ASSERT_LT(bar->fillAmount, 1.0f) << "the path goes on, at waypoint " << hands->cursor_position;
        EXPECT_GE(bar->fillAmount, last);
        last = bar->fillAmount;
    }
    ASSERT_TRUE(hands->isShampooDone);
    // The last value before the end must already be close to full. A bar that lagged behind and
    // jumped to 1 at the finish would fail here.
    EXPECT_GT(last, 0.95f);
    EXPECT_EQ(bar->fillAmount, 1.0f);
}

// A cap of 10 is reached early on the path, so an ending or a bar that depended on the particle
// count would behave differently from the case with 2000.
INSTANTIATE_TEST_SUITE_P(Foam, ShampooEnd, ::testing::Values(ShampooCase{"Plenty", 2000}, ShampooCase{"Little", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag is set after the phase has started, so the hair setup and both hairs are made again by
// hand, in that order, to take it into account. The threshold then has to stay at 0 for two
// seconds, checked at 1.9 s, and be 1 by 2.05 s.
TEST(Washing, InFreePaintingTheFinalHairShowsWhollyForTwoSecondsAfterTheShampoo) {
    WashingFixture f;
    f.start();
    // Chosen on the colouring screen, which this customer skipped.
    InputManager::mInstance->isFreePainting = 1;
    f.hair()->InitialSetup();
    WashingStep* step = f.step();
    step->SpawnWashingHair();
    step->SpawnFinalHair();
    ASSERT_TRUE(f.holdUntilShampooDone());
    GradualFade* fade = step->_finalHair ? step->_finalHair->getComponent<GradualFade>() : nullptr;
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->threshold, 0.0f);
    f.wait(1.9f);
    EXPECT_EQ(fade->threshold, 0.0f);
    f.wait(0.15f);
    EXPECT_EQ(fade->threshold, 1.0f);
    // The flag is reached through a static instance, so it is put back for whatever runs next.
    InputManager::mInstance->isFreePainting = 0;
}

// The foam left when the drag starts, and whether that amount ends the shower.
struct FoamLeftCase {
    int particles;
    bool ends;
};

class ShowerEnd : public ::testing::TestWithParam<FoamLeftCase> {};

// The foam is cleared and emitted anew to get an exact count on either side of the limit: 199 ends
// the shower and 200 does not. The press frame leaves the handle held even with 199, because the
// count is acted on in the drag frame that follows.
TEST_P(ShowerEnd, ComesOnTheFirstDragFrameThatSeesFewerThan200FoamParticles) {
    WashingFixture f;
    f.start();
    ASSERT_TRUE(f.holdUntilShampooDone());
    f.wait(1.2f);
    ASSERT_TRUE(f.shower()->isActiveAndEnabled());
    // Foam where the hands went out, beyond the spray's reach.
    f.foam()->clear();
    f.foam()->emit(GetParam().particles);
    ASSERT_EQ(f.foam()->particleCount(), GetParam().particles);
    f.hold(1); // the press
    ASSERT_TRUE(f.shower()->dragInitiated);
    f.hold(1); // a drag frame
    EXPECT_EQ(f.shower()->showerEnded, GetParam().ends);
    EXPECT_EQ(f.foam()->gameObject()->activeSelf(), !GetParam().ends);
    EXPECT_EQ(f.shower()->dragInitiated, !GetParam().ends) << "the end releases the handle";
}

INSTANTIATE_TEST_SUITE_P(Foam, ShowerEnd, ::testing::Values(FoamLeftCase{199, true}, FoamLeftCase{200, false}));

TEST(Washing, TheSprayWashesTheFoamAwayUntilTheShowerIsDone) {
    WashingFixture f;
    f.start();
    ASSERT_TRUE(f.holdUntilShampooDone());
    const int foam = f.foam()->particleCount();
    // Enough foam has to be there for the count below to mean something. The shower ends with
    // fewer than 200 particles left, so from 1000 more than 800 must have met the spray.
    ASSERT_GE(foam, 1000);
    ASSERT_TRUE(f.sweepUntilShowerDone());
    EXPECT_GT(f.foam()->triggerEnterCount(), foam - 200);
    EXPECT_FALSE(f.shower()->particle_collider->activeSelf());
}

// The pull removes 3/60 of the gap in a frame. The first drag frame pins the handle 0.3 past the
// bound and draws it back by 0.015 in the same frame, which leaves 0.285.
TEST(Washing, TheHandleIsPinnedAFewTenthsPastItsBoundsSpringsBackAndSinksAtTheFarEnd) {
    WashingFixture f;
    f.start();
    ASSERT_TRUE(f.holdUntilShampooDone());
    f.wait(1.2f);
    ShowerHandle* shower = f.shower();
    GameObject* handle = shower->gameObject();
    const float maxX = shower->_horizontalBounds.y;
    const float pull = 3.0f / 60.0f;
    // Far to the left on the screen moves the handle far in +x.
    f.frame(true, {900, 1056});
    f.frame(true, {100, 1056});
    EXPECT_NEAR(handle->localPosition().x, maxX + 0.3f - 0.3f * pull, 1e-4f) << "pinned at the bound + 0.3, then drawn back";
    f.frame(true, {100, 1056});
    const float held = handle->localPosition().x;
    EXPECT_GT(held, maxX);
    f.lift();
    float previous = handle->localPosition().x;
    // The gap shrinks by a factor of 0.95 a frame, so the handle nears the bound without crossing
    // it. Over 60 frames that factor comes to about 0.046, which takes a gap of at most 0.3 below
    // 0.014 and so under the 0.02 checked after the loop.
    for (int i = 0; i < 60; ++i) {
        f.runner.step();
        const float x = handle->localPosition().x;
        EXPECT_LT(x, previous);
        EXPECT_GT(x, maxX);
        EXPECT_NEAR(x - maxX, (previous - maxX) * (1 - pull), 1e-4f) << "three times the gap a second";
        previous = x;
    }
    EXPECT_LT(previous - maxX, 0.02f);

    // A drag down the screen drives the far vertical bound: the handle sinks its full 2.5 units there.
    f.frame(true, {540, 1500});
    f.frame(true, {540, 300});
    // The handle is at or beyond the bound here, yet the sinking is exactly 2.5, so the overshoot
    // adds nothing to the depth.
    EXPECT_GE(handle->localPosition().z, shower->_verticalBounds.y);
    EXPECT_FLOAT_EQ(handle->localPosition().y, shower->_baseHeight - 2.5f);
    f.lift();
}

struct BoundCase {
    const char* name;
    Vec2 from, to; // one drag frame across the screen
    bool vertical;
    bool far; // past the upper bound of the axis
};

// Runs the pin and the spring-back at both ends of both axes, where the test above follows the
// upper ends.
class HandleBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(HandleBound, PinsThreeTenthsPastEitherBoundOfEitherAxisAndSpringsBack) {
    const BoundCase& c = GetParam();
    WashingFixture f;
    f.start();
    ASSERT_TRUE(f.holdUntilShampooDone());
    f.wait(1.2f);
    ShowerHandle* shower = f.shower();
    GameObject* handle = shower->gameObject();
    const Vec2 bounds = c.vertical ? shower->_verticalBounds : shower->_horizontalBounds;
    const float bound = c.far ? bounds.y : bounds.x;
    const float outward = c.far ? 1.0f : -1.0f;
    // Distance past the chosen bound, positive outwards at either end. At a lower bound the handle
    // sits at the bound minus 0.3, and the factor of -1 turns that into 0.3, so one set of checks
    // serves the four cases.
    auto gap = [&] { return ((c.vertical ? handle->localPosition().z : handle->localPosition().x) - bound) * outward; };
    const float pull = 3.0f / 60.0f;
    f.frame(true, c.from);
    f.frame(true, c.to);
    EXPECT_NEAR(gap(), 0.3f - 0.3f * pull, 1e-4f) << "pinned at the bound " << (c.far ? "+" : "-") << " 0.3, then drawn back";
    if (c.vertical) {
        // The height follows the vertical axis: the full 2.5 down at the far end and no sinking at
        // the near one.
        EXPECT_FLOAT_EQ(handle->localPosition().y, shower->_baseHeight - (c.far ? 2.5f : 0.0f));
    }
    f.lift();
    float previous = gap();
    for (int i = 0; i < 30; ++i) {
        f.runner.step();
        EXPECT_NEAR(gap(), previous * (1 - pull), 1e-4f) << "three times the gap a second";
        previous = gap();
    }
    // After 30 frames roughly 0.06 of the gap is left, so the handle must still be outside the
    // bound.
    EXPECT_GT(previous, 0.0f);
}

// Handle x runs against screen x: the drag from 900 to 100 goes left on the screen and reaches the
// upper horizontal bound. Screen y grows upwards, so 1500 to 300 is a drag down, and it reaches
// the far vertical bound.
INSTANTIATE_TEST_SUITE_P(Bounds, HandleBound,
                         ::testing::Values(BoundCase{"Right", {900, 1056}, {100, 1056}, false, true},
                                           BoundCase{"Left", {100, 1056}, {900, 1056}, false, false},
                                           BoundCase{"Far", {540, 1500}, {540, 300}, true, true},
                                           BoundCase{"Near", {540, 300}, {540, 1500}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The popup flag is static and is read by the hands and the shower alike, so the test switches it
// by hand around the touches. It covers a press made under the popup and a popup that opens during
// a drag. In the second case the drag is frozen, not ended: the lift goes unseen and the hands
// keep their drag and their massage animation.
TEST(Washing, WhileTheTimedEventPopupIsOpenPressesAndDragsAreIgnoredAndLiftingReleasesNothing) {
    WashingFixture f;
    f.start();
    f.waitForHands();
    WashingHands* hands = f.hands();
    const Vec3 start = hands->gameObject()->position();
    ShortTimedEvent::isSTEPopupActive = true;
    f.hold(20);
    EXPECT_FALSE(hands->dragInitiated);
    EXPECT_EQ(hands->gameObject()->position(), start);
    f.lift();
    ShortTimedEvent::isSTEPopupActive = false;
    f.hold(5);
    ASSERT_TRUE(hands->dragInitiated);
    ShortTimedEvent::isSTEPopupActive = true;
    const Vec3 held = hands->gameObject()->position();
    f.hold(10);
    EXPECT_EQ(hands->gameObject()->position(), held);
    f.lift();
    EXPECT_TRUE(hands->dragInitiated) << "the lift released nothing";
    EXPECT_TRUE(hands->finger1->GetBool("massage"));
    ShortTimedEvent::isSTEPopupActive = false;
    ASSERT_TRUE(f.holdUntilShampooDone());

    f.wait(1.2f);
    ShowerHandle* shower = f.shower();
    ShortTimedEvent::isSTEPopupActive = true;
    // This pair would be a press and a long drag. With the popup open neither counts, so the
    // handle keeps its position.
    f.frame(true, {540, 1056});
    f.frame(true, {100, 1056});
    EXPECT_FALSE(shower->dragInitiated);
    EXPECT_EQ(shower->_currentPosition.x, 0.0f);
    f.lift();
    ShortTimedEvent::isSTEPopupActive = false;
    // The press is made with the popup closed and the move with it open, which separates ignoring
    // a drag from ignoring a press.
    f.frame(true, {540, 1056});
    ASSERT_TRUE(shower->dragInitiated);
    ShortTimedEvent::isSTEPopupActive = true;
    f.frame(true, {100, 1056});
    EXPECT_EQ(shower->_currentPosition.x, 0.0f) << "drags are ignored";
    f.lift();
    EXPECT_TRUE(shower->dragInitiated);
    EXPECT_TRUE(shower->particle_collider->activeSelf()) << "the spray still runs";
    ShortTimedEvent::isSTEPopupActive = false;
    f.lift();
}

// The two ways out of the phase, picked by the customer's VIP flag.
struct WashingEndCase {
    const char* name;
    bool vip;
};

class WashingEnd : public ::testing::TestWithParam<WashingEndCase> {};

// Both kinds of customer share the glitter, the second message and the shower's leaving. They
// differ in what moves the phase on: time alone for a VIP, the next button for the others.
TEST_P(WashingEnd, VipEndsTwoPointNineSecondsAfterTheShowerOthersThroughNextAndTheInterstitial) {
    const bool vip = GetParam().vip;
    WashingFixture f(4, vip);
    f.start();
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Washing);
    ASSERT_TRUE(f.holdUntilShampooDone());
    ASSERT_TRUE(f.sweepUntilShowerDone());
    WashingStep* step = f.step();
    f.wait(0.45f);
    EXPECT_TRUE(step->glitter->activeSelf());
    f.wait(0.5f);
    EXPECT_EQ(shownCount(step->endMessages2), 1);
    // 2.9 s after the shower: 2.95 s in, with the lift frame counted.
    f.wait(1.85f);
    EXPECT_EQ(f.phases()->CurrentPhase(), PlayPhase::Washing);
    f.wait(0.1f);
    EXPECT_FALSE(step->showerHand->activeSelf());
    // A VIP gets no button and no postWashing entry in the services' transcript, and the phase has
    // already moved on, so the steps below do not apply.
    if (vip) {
        EXPECT_NE(f.phases()->CurrentPhase(), PlayPhase::Washing);
        EXPECT_FALSE(step->nextBtn->activeSelf());
        EXPECT_FALSE(Services::transcript().contains("postWashing"));
        return;
    }
    // When the time is up a regular customer is still in the washing phase, and the tap is what
    // records postWashing and leads to combing.
    EXPECT_EQ(f.phases()->CurrentPhase(), PlayPhase::Washing);
    auto* next = step->nextBtn->getComponent<Button>();
    ASSERT_TRUE(next->isActiveAndEnabled());
    f.tap(*next);
    EXPECT_FALSE(step->nextBtn->activeSelf());
    EXPECT_TRUE(Services::transcript().contains("postWashing"));
    EXPECT_EQ(f.phases()->CurrentPhase(), PlayPhase::Combing);
}

INSTANTIATE_TEST_SUITE_P(Levels, WashingEnd, ::testing::Values(WashingEndCase{"Vip", true}, WashingEndCase{"Regular", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Drives one patch without the washing scene.
TEST(ShampooHandler, FoamBuildsUpToFullAndWashesAway) {
    {
        Engine engine;
        GameObject* patch = engine.createObject("patch");
        MaterialPtr m = Material::create("Shader Graphs/Foam");
        // The flow time is put on the material before the handler is added, because the handler
        // takes its starting value from there.
        m->setFloat("_FlowTime", -3);
        patch->addComponent<MeshRenderer>()->setSharedMaterial(m);
        auto* foam = patch->addComponent<ShampooHandler>();
        EXPECT_EQ(foam->flowTime, -3.0f);
        foam->ActivateFoam();
        Renderer* r = patch->getComponent<Renderer>();
        int frames = 0;
        while (foam->foamActivated && frames < 100) {
            engine.step();
            ++frames;
        }
        // At 0.03 a frame, 33 frames give 0.99 and the 34th gives 1.02, which is past full, while
        // the material must read exactly 1.
        EXPECT_EQ(frames, 34) << "0.03 a frame, stopping once past full";
        EXPECT_EQ(r->sharedMaterial()->getFloat("_FoamOp"), 1.0f);
        foam->FadeOut();
        // Forty frames are more than the fade needs: 34 steps of 0.03 down from 1 end at -0.02,
        // inside the range checked below.
        for (int i = 0; i < 40; ++i) engine.step();
        EXPECT_LE(r->sharedMaterial()->getFloat("_FoamOp"), 0.0f);
        EXPECT_GT(r->sharedMaterial()->getFloat("_FoamOp"), -0.03f) << "the last value written may be slightly below 0";
        EXPECT_EQ(r->sharedMaterial()->getFloat("_FlowTime"), -2.0f);
        EXPECT_EQ(m->getFloat("_FoamOp"), 0.0f) << "the patch's own material, not the shared one";
    }
}

} // namespace
} // namespace tressel
