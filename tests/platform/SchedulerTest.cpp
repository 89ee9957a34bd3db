/*
 * Checks when delayed calls, repeating calls and step sequences fire, by running an engine frame
 * by frame and comparing a log. Callbacks append to the log, often with the frame they ran on, so
 * the expected lists fix both time and order. The expected frames rest on 1/60 s of game time per
 * frame at time scale 1.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tressel {
namespace {

struct Owner : Component {};

struct SchedulerFixture : ::testing::Test {
    Engine engine;
    // Initialisers run in declaration order: the engine must exist before the object, and the
    // object before its component.
    GameObject* object = engine.createObject("owner");
    Owner* owner = object->addComponent<Owner>();
    std::vector<std::string> log;

    // Runs frames until `frames` have passed, noting the frame of each entry.
    void run(int frames) { engine.run(frames); }
    std::string at(const std::string& what) { return what + "@" + std::to_string(Time::frameCount()); }
};

TEST_F(SchedulerFixture, DelayedCallFiresOnTheFrameItsGameTimeIsReached) {
    owner->invoke(0.5f, [&] { log.push_back(at("half")); });
    owner->invoke(0.0f, [&] { log.push_back(at("zero")); });
    run(40);
    // 0.5 s is reached at frame 30 exactly (integer clock, no drift).
    EXPECT_EQ(log, (std::vector<std::string>{"zero@1", "half@30"}));
}

TEST_F(SchedulerFixture, CallsDueInOneFrameRunInTheOrderTheyWereScheduled) {
    owner->invoke(0.05f, [&] { log.push_back("later-scheduled-earlier-due"); });
    owner->invoke(0.02f, [&] { log.push_back("b"); });
    // Both are due by frame 3 (0.05 s); scheduling order wins over due time.
    engine.clock().timeScale = 4.0;
    // At scale 4 one frame covers 4/60 s, about 0.067 s, so both delays end within this single
    // frame.
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"later-scheduled-earlier-due", "b"}));
}

TEST_F(SchedulerFixture, DelayedCallSurvivesHidingButDiesWithItsOwner) {
    owner->invoke(0.1f, [&] { log.push_back("hidden-but-ran"); });
    object->setActive(false);
    // 0.1 s is 6 frames, so the call comes due while the object is still hidden.
    run(10);
    EXPECT_EQ(log, (std::vector<std::string>{"hidden-but-ran"}));

    object->setActive(true);
    owner->invoke(0.1f, [&] { log.push_back("must-not-run"); });
    engine.destroy(object);
    run(10);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerFixture, RepeatingCallFirstAfterDelayThenEveryPeriod) {
    std::vector<std::int64_t> frames;
    const auto id = owner->invokeRepeating(0.1f, 0.25f, [&] { frames.push_back(Time::frameCount()); });
    run(60);
    // 0.1 s is 6 frames and 0.25 s is 15, giving 6, 21, 36 and 51. The next would be 66, after the
    // cancel at frame 60.
    EXPECT_EQ(frames, (std::vector<std::int64_t>{6, 21, 36, 51}));
    owner->cancelInvoke(id);
    run(30);
    EXPECT_EQ(frames.size(), 4u);
}

TEST_F(SchedulerFixture, RealTimeCallsIgnoreTheTimeScale) {
    engine.clock().timeScale = 0.0;
    owner->invokeRealtime(0.1f, [&] { log.push_back(at("real")); });
    owner->invoke(0.1f, [&] { log.push_back("game"); });
    // Game time stands still at scale 0, so the second call does not come due, while real time
    // reaches 0.1 s at frame 6.
    run(10);
    EXPECT_EQ(log, (std::vector<std::string>{"real@6"}));
}

TEST_F(SchedulerFixture, SequenceRunsAtOnceToItsFirstWaitThenByWaits) {
    owner->sequence()
        .then([&] { log.push_back(at("a")); })
        .waitFrames(2)
        .then([&] { log.push_back(at("b")); })
        .wait(0.5f)
        .then([&] { log.push_back(at("c")); })
        .wait(0.0f)
        .then([&] { log.push_back(at("d")); })
        .start();
    EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
    run(40);
    // The 0.5 s wait adds 30 frames to frame 2. A wait of 0 still yields until the next frame, so
    // d lands on 33, not 32.
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@2", "c@32", "d@33"}));
}

TEST_F(SchedulerFixture, SequenceStopsWhenItsOwnerIsHiddenOrDestroyed) {
    owner->sequence().wait(0.1f).then([&] { log.push_back("after-hide"); }).start();
    run(2);
    object->setActive(false);
    object->setActive(true);
    // The wait would have ended at frame 6, well within these frames, so an empty log shows that
    // showing the object again does not revive the sequence.
    run(20);
    EXPECT_TRUE(log.empty());

    owner->sequence().waitFrames(1).then([&] { log.push_back("after-destroy"); }).start();
    engine.destroy(owner);
    run(5);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.scheduler().runningSequences(), 0u);
}

TEST_F(SchedulerFixture, LoopsAndConditions) {
    int ticks = 0;
    bool gate = false;
    owner->sequence()
        .whileTrue([&] { return ++ticks < 3; })
        .then([&] { log.push_back(at("looped")); })
        .waitUntil([&] { return gate; })
        .then([&] { log.push_back(at("gate")); })
        .start();
    run(5);
    // The condition is asked on frames 0, 1 and 2 and raises ticks to 1, 2 and 3. The third answer
    // is false, so the next step runs on frame 2.
    EXPECT_EQ(log, (std::vector<std::string>{"looped@2"}));
    gate = true;
    run(1);
    EXPECT_EQ(log, (std::vector<std::string>{"looped@2", "gate@6"}));
}

} // namespace
} // namespace tressel
