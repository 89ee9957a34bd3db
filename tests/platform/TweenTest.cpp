/*
 * Runs tweens of position, scale, rotation and a plain float on an engine stepped by hand, and
 * checks when they land, when they end and what stops them. Starting a tween gives an id, engine
 * steps carry it forward, and the id then tells whether it still runs or is used to kill it. The
 * table test builds a new World for every case, while the other tests inherit one through their
 * fixture.
 */
#include "platform/Engine.h"
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tressel {
namespace {

// Has no behaviour of its own; it gives tweens an owner whose object can be hidden or destroyed.
struct TweenOwner : Component {};

// Members are initialised in the order they are declared, so engine has to stay first: the others
// are all taken from it.
struct World {
    Engine engine; // 60 frames a second
    TweenOwner* owner = engine.createObject("owner")->addComponent<TweenOwner>();
    GameObject* box = engine.createObject("box");
    Tweens& tweens = engine.tweens();
};

struct TweenFixture : ::testing::Test, World {};

// Each case stops one frame short of its count, where nothing may have landed, then takes one more
// step. The landed checks compare exactly, so a value that is merely close to its target fails.
TEST(Tweens, EachKindLandsExactlyOnItsTargetOnTheFrameItsTimeIsUp) {
    float faded = 0;
    struct Case {
        const char* what;
        std::function<Tweens::Id(World&, std::function<void()>)> start;
        // Seconds times 60, so 0.25 s is 15 frames; no time or no usable speed still takes 1.
        int frames; // to land
        std::function<bool(World&)> landed;
    };
    // From the origin this is exactly 5 units away, so the case with a speed comes out at a whole
    // 30 frames.
    const Vec3 to{3, 0, 4};
    const Case cases[] = {
        {"move over 0.5 s", [&](World& f, auto end) { return f.tweens.move(f.owner, f.box, to, TweenTiming::over(0.5f), {Ease::OutQuad, end}); },
         30, [&](World& f) { return f.box->position() == to; }},
        // Distance 5 at 10 units a second: half a second.
        {"move local at a speed", [&](World& f, auto end) { return f.tweens.moveLocal(f.owner, f.box, to, TweenTiming::atSpeed(10), {Ease::Linear, end}); },
         30, [&](World& f) { return f.box->localPosition() == to; }},
        {"scale over 1 s", [&](World& f, auto end) { return f.tweens.scale(f.owner, f.box, {2, 2, 2}, TweenTiming::over(1), {Ease::InOutQuad, end}); },
         60, [&](World& f) { return f.box->localScale() == Vec3(2, 2, 2); }},
        // 90 degrees at 180 a second.
        {"rotate at a speed", [&](World& f, auto end) { return f.tweens.rotateLocal(f.owner, f.box, Quat::euler({0, 90, 0}), TweenTiming::atSpeed(180), {Ease::Linear, end}); },
         30, [&](World& f) { return f.box->localRotation() == Quat::euler({0, 90, 0}); }},
        {"fade a float", [&](World& f, auto end) { return f.tweens.fade(f.owner, 1.0f, 0.0f, [&](float v) { faded = v; }, TweenTiming::over(0.25f), {Ease::InQuad, end}); },
         15, [&](World&) { return faded == 0.0f; }},
        {"zero time lands on the next step", [&](World& f, auto end) { return f.tweens.move(f.owner, f.box, to, TweenTiming::over(0), {Ease::Linear, end}); },
         1, [&](World& f) { return f.box->position() == to; }},
        {"no speed lands on the next step", [&](World& f, auto end) { return f.tweens.move(f.owner, f.box, to, TweenTiming::atSpeed(-3), {Ease::Linear, end}); },
         1, [&](World& f) { return f.box->position() == to; }},
    };
    for (const Case& c : cases) {
        World f;
        // The fade's own starting value, so that a 0 can come only from the setter.
        faded = 1;
        int ends = 0;
        const Tweens::Id id = c.start(f, [&] { ++ends; });
        ASSERT_NE(id, 0u) << c.what;
        // For the cases of one frame this runs nothing, so the next check shows that starting a
        // tween does not move its target by itself.
        f.engine.run(c.frames - 1);
        EXPECT_FALSE(c.landed(f)) << c.what << ": not before its time";
        EXPECT_TRUE(f.tweens.isRunning(id)) << c.what;
        f.engine.step();
        EXPECT_TRUE(c.landed(f)) << c.what;
        EXPECT_EQ(ends, 1) << c.what;
        EXPECT_FALSE(f.tweens.isRunning(id)) << c.what;
        f.engine.run(5);
        EXPECT_EQ(ends, 1) << c.what << ": the end runs once";
    }
}

// No options are passed, so this also holds the default easing to linear: 6 units in 60 frames is
// 3 after 30. Only the landing has to be exact, hence the tolerance here.
TEST_F(TweenFixture, LinearMoveIsHalfwayAtHalfTime) {
    tweens.move(owner, box, {6, 0, 0}, TweenTiming::over(1));
    engine.run(30);
    EXPECT_NEAR(box->position().x, 3.0f, 1e-4f);
}

TEST_F(TweenFixture, ATweenDiesWithItsOwnerOrItsTargetAndRunsWhileItsOwnerIsHidden) {
    int ends = 0;
    const Tweens::Id a = tweens.move(owner, box, {10, 0, 0}, TweenTiming::over(1), {Ease::Linear, [&] { ++ends; }});
    owner->gameObject()->setActive(false);
    engine.run(30);
    EXPECT_GT(box->position().x, 4.9f) << "a hidden owner does not stop it";
    owner->gameObject()->setActive(true);

    engine.destroy(owner->gameObject());
    EXPECT_FALSE(tweens.isRunning(a)) << "gone with its owner at once";
    const float where = box->position().x;
    // Twice the half second the tween had left, so one that survived would have moved the box and
    // ended.
    engine.run(60);
    EXPECT_EQ(box->position().x, where);
    EXPECT_EQ(ends, 0) << "a killed tween does not end";

    // Its target destroyed: the tween stops without touching it (the sanitizer run checks).
    auto* other = engine.createObject("other")->addComponent<TweenOwner>();
    GameObject* coin = engine.createObject("coin");
    const Tweens::Id b = tweens.scale(other, coin, {0, 0, 0}, TweenTiming::over(1), {Ease::Linear, [&] { ++ends; }});
    engine.step();
    engine.destroy(coin);
    // More than the 60 frames the scale needed, so a surviving tween would have raised ends by
    // now.
    engine.run(70);
    EXPECT_FALSE(tweens.isRunning(b));
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(tweens.runningCount(), 0u);

    // An owner on its way out (destroyed this frame, not yet freed) starts nothing.
    engine.destroy(other);
    // The id 0 stands for no tween.
    EXPECT_EQ(tweens.move(other, box, {}, TweenTiming::over(1)), 0u);
}

TEST_F(TweenFixture, EndCallbacksChainAndKillCanComplete) {
    std::vector<std::string> got;
    // The end callback starts the move back while the engine is still in its step. That second
    // move ends on frame 60 and not 61, so the chain loses no frame between the two.
    tweens.moveLocal(owner, box, {1, 0, 0}, TweenTiming::over(0.5f), {Ease::Linear, [&] {
                         got.push_back("out@" + std::to_string(Time::frameCount()));
                         tweens.moveLocal(owner, box, {0, 0, 0}, TweenTiming::over(0.5f),
                                          {Ease::Linear, [&] { got.push_back("back@" + std::to_string(Time::frameCount())); }});
                     }});
    engine.run(60);
    EXPECT_EQ(got, (std::vector<std::string>{"out@30", "back@60"}));
    EXPECT_EQ(box->localPosition(), Vec3(0, 0, 0));

    const Tweens::Id c = tweens.scale(owner, box, {3, 3, 3}, TweenTiming::over(10), {Ease::Linear, [&] { got.push_back("scaled"); }});
    engine.step();
    // With true, kill puts the scale on its target and runs the end callback before it returns,
    // although only 1 of 600 frames has passed.
    tweens.kill(c, true);
    EXPECT_EQ(box->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(got.back(), "scaled");
    const Tweens::Id d = tweens.scale(owner, box, {1, 1, 1}, TweenTiming::over(10), {Ease::Linear, [&] { got.push_back("never"); }});
    engine.step();
    // Without the flag the scale stays where one frame left it, 3 - 2/600 or about 2.997. Running
    // 700 frames goes past the 600 it needed, so the end callback cannot merely be late.
    tweens.kill(d);
    engine.run(700);
    EXPECT_NE(got.back(), "never");
    EXPECT_GT(box->localScale().x, 2.9f) << "killed where it was";
}

} // namespace
} // namespace tressel
