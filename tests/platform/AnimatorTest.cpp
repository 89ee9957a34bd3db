/*
 * Checks how an Animator plays a controller's states in game time: clip events, transitions,
 * fades, and curves that drive transforms and components. A test builds a controller, hands the
 * animator a pointer to it, and then runs whole frames, reading the state, the pose or the events
 * collected by Receiver. Frames last a sixtieth of a second, so 30 frames are half a second of
 * clip time at speed 1. The controller has to stay alive while frames run, as the animator goes on
 * reading it.
 */
#include "platform/Animator.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

namespace tressel {
namespace {

// Records each event with the frame it came on, so the tests can check timing as well as order. On
// "Vanish" it destroys its own object from inside the event, while the animator is still at work
// on it.
struct Receiver : Component {
    std::vector<std::string> got;
    bool onAnimationEvent(const std::string& f) override {
        got.push_back(f + "@" + std::to_string(Time::frameCount()));
        if (f == "Vanish") gameObject()->engine().destroy(gameObject());
        return true;
    }
};

AnimatorController walker() {
    using C = AnimatorController::Condition;
    // The first state added is the one the animator starts in. A transition with no conditions and
    // a final true waits for the clip to end, and an empty source name lets it start from any
    // state, which is how "turn" interrupts "idle".
    AnimatorController c;
    c.state("walkIn", 0.5f, false, {{0.5f, "CharacterMovedIn"}})
        .state("idle", 1.0f, true)
        .state("walkOut", 0.25f, false, {{0.25f, "Vanish"}})
        .state("turn", 0.1f)
        .transition("walkIn", "idle", {}, true)
        .transition("idle", "walkOut", {{C::Kind::BoolTrue, "walkOut", 0}})
        .transition("", "turn", {{C::Kind::Trigger, "turn", 0}})
        .transition("turn", "idle", {}, true);
    return c;
}

TEST(Animator, ClipEventsAndTransitionsFollowGameTime) {
    Engine engine;
    const AnimatorController controller = walker();
    GameObject* figure = engine.createObject("figure");
    auto* rx = figure->addComponent<Receiver>();
    auto* anim = figure->addComponent<Animator>();
    anim->controller = &controller;
    // The figure destroys itself at the end, after which rx and anim may no longer be used; the
    // Ref can still be asked whether the object is alive.
    Ref<GameObject> ref(figure);

    engine.run(30); // 0.5 s: the walk-in ends on frame 30
    EXPECT_EQ(rx->got, (std::vector<std::string>{"CharacterMovedIn@30"}));
    EXPECT_EQ(anim->currentState(), "idle");

    anim->SetTrigger("turn");
    engine.step();
    EXPECT_EQ(anim->currentState(), "turn");
    // The turn lasts 0.1 s, 6 frames, so 10 are enough to return to idle. A trigger left set would
    // start the turn again.
    engine.run(10);
    EXPECT_EQ(anim->currentState(), "idle") << "the trigger was used up";

    anim->SetBool("walkOut", true);
    engine.step();
    // Read before the walk-out ends, since the animator goes with the figure. The walk-out takes
    // 0.25 s, 15 frames, and the 20 run below cover it.
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"walkIn", "idle", "turn", "idle", "walkOut"}));
    engine.run(20);
    EXPECT_FALSE(ref) << "the walk-out's end event destroyed the figure";
}

// The animator keeps the definition of the state it plays; another controller handed to it, or
// states added to its own, are read afresh.
TEST(Animator, AnotherControllerOrAddedStatesAreReadAfresh) {
    Engine engine;
    AnimatorController first, second;
    first.state("idle", 1.0f, true);
    second.state("idle", 0.25f, false, {{0.25f, "Done"}});
    GameObject* figure = engine.createObject("figure");
    auto* rx = figure->addComponent<Receiver>();
    auto* anim = figure->addComponent<Animator>();
    anim->controller = &first;
    engine.step();
    EXPECT_FLOAT_EQ(anim->currentClipLength(), 1.0f);

    anim->controller = &second;
    // One frame has passed under the first controller, so these 15 end on frame 16. The state has
    // the same name in both controllers, and so play carries on in the second one's shorter clip.
    engine.run(15);
    EXPECT_FLOAT_EQ(anim->currentClipLength(), 0.25f);
    EXPECT_EQ(rx->got, (std::vector<std::string>{"Done@16"})) << "the second controller's clip, from where the first was";

    // Enough states added that the list moves: the state played is found in the new list.
    anim->controller = &first;
    for (int i = 0; i < 64; ++i) first.state("extra" + std::to_string(i), 2.0f);
    // Changed after the list has grown, so neither a kept copy, which would still say 1, nor a
    // pointer into the old storage would give 3.
    first.states[0].clip.length = 3.0f;
    engine.step();
    EXPECT_FLOAT_EQ(anim->currentClipLength(), 3.0f);
}

TEST(Animator, HiddenObjectsDoNotAdvanceAndRestartWhenShown) {
    Engine engine;
    const AnimatorController controller = walker();
    GameObject* figure = engine.createObject("figure");
    auto* rx = figure->addComponent<Receiver>();
    auto* anim = figure->addComponent<Animator>();
    anim->controller = &controller;
    engine.run(10);
    figure->setActive(false);
    engine.run(60);
    EXPECT_TRUE(rx->got.empty());
    figure->setActive(true);
    // The 10 frames before hiding do not count: the event needs 30 fresh frames, so 29 bring
    // nothing and the next one does. Without the restart it would have come after 20.
    engine.run(29);
    EXPECT_TRUE(rx->got.empty()) << "the walk-in started over";
    engine.step();
    EXPECT_EQ(rx->got.size(), 1u);
}

TEST(Animator, KeepingStateWhileHiddenCarriesOnWhereItWas) {
    Engine engine;
    const AnimatorController controller = walker();
    GameObject* figure = engine.createObject("figure");
    auto* rx = figure->addComponent<Receiver>();
    auto* anim = figure->addComponent<Animator>();
    anim->controller = &controller;
    // Set before the object is hidden. The 20 frames before and 10 after add up to the 30 of the
    // walk-in, and the 60 spent hidden add nothing.
    anim->keepStateOnDisable = true;
    engine.run(20);
    figure->setActive(false);
    engine.run(60);
    figure->setActive(true);
    EXPECT_EQ(anim->currentState(), "walkIn");
    engine.run(10);
    EXPECT_EQ(rx->got.size(), 1u) << "the walk-in ended 10 frames after coming back, not 30";
}

using Curve = AnimationClip::Curve;
using Prop = Curve::Property;

// The multiplier bar: the pointer swings from -350 to 350 and back each second.
AnimatorController bar() {
    // A curve names the child it drives, an empty path meaning the animator's own object, then the
    // property and its keys as time and value. The swing passes 0 at 0.25 s, halfway between -350
    // and 350, and again at 0.75 s. The rest has a single key, so it holds 100 throughout.
    AnimatorController c;
    c.state("swing", 1.0f, true, {{0.75f, "Quarter"}},
            {Curve{"pointer", Prop::PositionX, "", {{0, -350}, {0.5f, 350}, {1, -350}}}})
        .state("rest", 1.0f, false, {}, {Curve{"pointer", Prop::PositionX, "", {{0, 100}}}, Curve{"", Prop::Float, "_Glow", {{0, 1}}}});
    return c;
}

// Members are built in the order declared, so the engine exists before its objects and the
// controller before the constructor body points the animator at it.
struct BarFixture : ::testing::Test {
    Engine engine;
    const AnimatorController controller = bar();
    GameObject* root = engine.createObject("bar");
    GameObject* pointer = engine.createObject("pointer", root);
    Receiver* rx = root->addComponent<Receiver>();
    Animator* anim = root->addComponent<Animator>();
    BarFixture() { anim->controller = &controller; }
    float x() const { return pointer->localPosition().x; }
};

TEST_F(BarFixture, CurvesDriveTheTransformSoScreensCanReadIt) {
    engine.run(15); // 0.25 s: a quarter of the way out
    EXPECT_NEAR(x(), 0.0f, 1e-3f);
    engine.run(15);
    EXPECT_NEAR(x(), 350.0f, 1e-3f);
    // 15 + 15 + 45 = 75 frames, 1.25 s. The clip loops each second, leaving 0.25 s, where the
    // pointer is at 0 again.
    engine.run(45); // 1.25 s: the loop has wrapped
    EXPECT_NEAR(x(), 0.0f, 1e-2f);
}

TEST_F(BarFixture, SpeedZeroFreezesPoseEventsAndTime) {
    engine.run(30);
    anim->speed = 0;
    const float at = x();
    const float time = anim->stateTime();
    engine.run(60);
    EXPECT_EQ(x(), at);
    EXPECT_EQ(anim->stateTime(), time);
    EXPECT_TRUE(rx->got.empty()) << "the event at 0.75 s never came";
    // Not a number, or below zero, freezes too.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
        // A NaN added to the state time would stay there for good, so the speed must be turned
        // away before it reaches the time; the pointer holding still shows that.
        anim->speed = bad;
        engine.run(10);
        EXPECT_EQ(x(), at);
    }
    anim->speed = 1;
    // The clip stood at 0.5 s, so 15 frames bring it to 0.75 s and the event fires on the last of
    // them, the current frame.
    engine.run(15);
    EXPECT_EQ(rx->got, (std::vector<std::string>{"Quarter@" + std::to_string(Time::frameCount())}))
        << "running again from where it stopped";
    anim->speed = 2;
    engine.run(15); // twice as fast: 0.5 s of clip time, wrapped to 0.25 s
    EXPECT_NEAR(x(), 0.0f, 1e-2f);
}

TEST_F(BarFixture, ACrossFadeBlendsThenLandsInTheTargetState) {
    engine.run(30); // pointer at 350
    // The target counts as the current state from the moment the fade is asked for, while
    // isInTransition() tells that the old state still has a share in the pose.
    anim->CrossFade("rest", 0.5f);
    EXPECT_EQ(anim->currentState(), "rest");
    EXPECT_TRUE(anim->isInTransition());
    // The fade lasts 30 frames, so both states weigh a half here. The swing has played on to 0.75
    // s and gives 0: 0 × 0.5 + 100 × 0.5 = 50.
    engine.run(15); // halfway: between the swing (now at 0 again) and the rest at 100
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_NEAR(x(), 50.0f, 1e-2f);
    engine.run(15);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_EQ(anim->currentState(), "rest");
    EXPECT_NEAR(x(), 100.0f, 1e-4f);
    EXPECT_EQ(anim->animatedFloat("_Glow"), 1.0f);
    engine.run(60);
    EXPECT_NEAR(x(), 100.0f, 1e-4f) << "the swing no longer drives the pointer";
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"swing", "rest"}));
    EXPECT_EQ(anim->currentClipLength(), 1.0f);
    anim->CrossFade("nowhere", 1.0f);
    EXPECT_EQ(anim->currentState(), "rest") << "an unknown state is ignored";
}

TEST(Animator, FloatParametersTakeTransitionsThatFade) {
    using C = AnimatorController::Condition;
    AnimatorController c;
    // The way up fades for 0.25 s and the way down has no duration. The two limits, 0.5 and 0.1,
    // lie apart, so a speed between them changes neither state.
    c.state("idle", 1.0f, true, {}, {Curve{"", Prop::ScaleX, "", {{0, 1}}}})
        .state("big", 1.0f, true, {}, {Curve{"", Prop::ScaleX, "", {{0, 3}}}})
        .transition("idle", "big", {{C::Kind::FloatGreater, "speed", 0, 0.5f}}, false, 0.25f)
        .transition("big", "idle", {{C::Kind::FloatLess, "speed", 0, 0.1f}});
    Engine engine;
    GameObject* o = engine.createObject("o");
    auto* a = o->addComponent<Animator>();
    a->controller = &c;
    a->SetFloat("speed", 0.5f);
    engine.run(3);
    EXPECT_EQ(a->currentState(), "idle") << "0.5 is not above 0.5";
    a->SetFloat("speed", 0.7f);
    EXPECT_EQ(a->GetFloat("speed"), 0.7f);
    engine.step();
    EXPECT_EQ(a->currentState(), "big");
    EXPECT_TRUE(a->isInTransition());
    // One frame took the transition and these 15 complete its 0.25 s, after which the scale is
    // wholly the target's 3.
    engine.run(15);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_NEAR(o->localScale().x, 3.0f, 1e-4f);
    a->SetFloat("speed", 0.0f);
    engine.step();
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_FALSE(a->isInTransition()) << "a transition without a duration cuts";
    // Compared exactly: after a cut nothing of the old scale may be mixed in, even on the first
    // frame.
    EXPECT_EQ(o->localScale().x, 1.0f);
}

TEST(Animator, FloatCurvesReachTheTargetsComponents) {
    AnimatorController c;
    c.state("fade", 1.0f, false, {}, {Curve{"panel", Prop::Float, "_Opacity", {{0, 0}, {1, 1}}}});
    Engine engine;
    GameObject* root = engine.createObject("root");
    GameObject* panel = engine.createObject("panel", root);
    struct Opacity : Component {
        // Starts at -1, outside the curve's range of 0 to 1, so a value read later must have come
        // from the animator.
        float value = -1;
        bool onAnimatedFloat(const std::string& p, float v) override {
            if (p != "_Opacity") return false;
            value = v;
            return true;
        }
    };
    auto* op = panel->addComponent<Opacity>();
    auto* a = root->addComponent<Animator>();
    a->controller = &c;
    engine.run(30);
    EXPECT_NEAR(op->value, 0.5f, 1e-4f);
    // 90 frames in all, half a second past the end of a clip that does not loop.
    engine.run(60);
    EXPECT_EQ(op->value, 1.0f) << "a finished clip holds its last key";
    EXPECT_EQ(a->animatedFloat("_Opacity"), 1.0f);
}

} // namespace
} // namespace tressel
