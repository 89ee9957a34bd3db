/*
 * Checks what happens when the application leaves the foreground and comes back: which components
 * are told, in what order, and how the two clocks move. Going away holds game time and frames
 * still, while passRealTime() moves real time on; background() makes the whole trip in one call.
 * Listener writes its callbacks into a log shared through the fixture, so order across components
 * can be compared.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace tressel {
namespace {

struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void onApplicationFocus(bool focus) override { log->push_back(label + (focus ? ".focus" : ".blur")); }
    void onApplicationPause(bool paused) override { log->push_back(label + (paused ? ".pause" : ".resume")); }
};

struct PauseFixture : ::testing::Test {
    // Declared before the engine and so destroyed after it: the listeners' pointers to the log
    // stay valid for as long as the engine and its components exist.
    std::vector<std::string> log;
    Engine engine;
    Listener* listener(const char* label, GameObject* parent = nullptr) {
        auto* l = engine.createObject(label, parent)->addComponent<Listener>();
        // The callbacks write through this pointer without a check, so it is set before the engine
        // is sent away.
        l->log = &log;
        l->label = label;
        return l;
    }
};

TEST_F(PauseFixture, FocusPauseAndResumeReachLiveComponentsInOrder) {
    listener("a");
    Listener* hidden = listener("hidden");
    listener("b");
    hidden->gameObject()->setActive(false);
    engine.step();

    engine.enterBackground();
    EXPECT_TRUE(engine.inBackground());
    // Losing focus reaches all the live listeners before the first pause does, and the way back
    // mirrors it: resume first, then focus. The hidden object hears neither.
    EXPECT_EQ(log, (std::vector<std::string>{"a.blur", "b.blur", "a.pause", "b.pause"}));
    engine.enterBackground();
    EXPECT_EQ(log.size(), 4u) << "already away: nothing again";
    log.clear();
    engine.returnFromBackground();
    EXPECT_EQ(log, (std::vector<std::string>{"a.resume", "b.resume", "a.focus", "b.focus"}));
    engine.returnFromBackground();
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(PauseFixture, RealTimePassesInTheBackgroundAndGameTimeDoesNot) {
    struct Clockwork : Component {
        int gameCalls = 0, realCalls = 0;
        void awake() override {
            // Both calls are due 10 s after waking. One second of frames and 30 s away bring the
            // real-time one due, while game time has barely passed 1 s.
            invoke(10.0f, [this] { ++gameCalls; });
            invokeRealtime(10.0f, [this] { ++realCalls; });
        }
    };
    auto* c = engine.createObject("c")->addComponent<Clockwork>();
    engine.run(60);
    const float game = Time::time();
    const float real = Time::realtimeSinceStartup();
    const std::int64_t frame = Time::frameCount();

    engine.enterBackground();
    engine.passRealTime(30.0);
    engine.step(); // no frame runs while away
    // Neither value may move the clock: the check below still expects 30 s exactly on top of the
    // earlier time.
    engine.passRealTime(std::numeric_limits<double>::quiet_NaN());
    engine.passRealTime(-5.0);
    EXPECT_EQ(Time::time(), game);
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), real + 30.0f);
    engine.returnFromBackground();
    engine.passRealTime(100.0); // not away any more: ignored

    engine.step();
    // Steps alternate by a microsecond.
    EXPECT_NEAR(Time::time(), game + 1.0f / 60, 2e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), real + 30.0f + 1.0f / 60, 1e-5f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 2e-6f) << "the frame after is an ordinary frame";
    EXPECT_EQ(c->realCalls, 1) << "a real-time call came due while away";
    EXPECT_EQ(c->gameCalls, 0);

    // One trip in a call; handlers may destroy objects, which go at once.
    struct Quitter : Component {
        void onApplicationPause(bool paused) override {
            if (paused) gameObject()->engine().destroy(gameObject());
        }
    };
    engine.createObject("q")->addComponent<Quitter>();
    // Counted with the new object in it; the trip below must bring the count down by one without a
    // frame being run.
    const std::size_t before = engine.objectCount();
    engine.background(2.0);
    EXPECT_EQ(engine.objectCount(), before - 1);
    EXPECT_FALSE(engine.inBackground());
    // The 30 s of the first trip and the 2 s of this one add up to 32, plus the single frame run
    // between them.
    EXPECT_NEAR(Time::realtimeSinceStartup(), real + 32.0f + 1.0f / 60, 1e-5f);
}

// Trips of centuries, one after another: real time is held far on, never wraps round, and
// frames still run on it.
TEST_F(PauseFixture, TimeAwayIsHeldAtItsLimitOverAnyNumberOfTrips) {
    engine.run(2);
    std::int64_t before = Time::clock().realTicks;
    for (int trip = 0; trip < 923; ++trip) {
        engine.background(1e10);
        // A signed count that wrapped round would fall below its last value or below zero. Equal
        // values are allowed, since a clock held at its limit stops growing.
        ASSERT_GE(Time::clock().realTicks, before) << "trip " << trip;
        ASSERT_GE(Time::clock().awayTicks, 0) << "trip " << trip;
        before = Time::clock().realTicks;
    }
    EXPECT_GT(Time::realtimeSinceStartup(), 1e18f / Clock::kTicksPerSecond);
    const std::int64_t frame = Time::frameCount();
    // With the clock held far on, an ordinary frame must still be counted and keep its ordinary
    // length.
    engine.step();
    EXPECT_EQ(Time::frameCount(), frame + 1);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 2e-6f);
}

} // namespace
} // namespace tressel
