/*
 * Pins the order of the passes within one engine frame by letting one piece of work from each pass
 * fall due on frame 30 and logging them into a shared list. A Witness component logs its own
 * callbacks, while the delayed call, the sequence and the tween append through lambdas. The
 * finished log is then compared as a whole, so a pass that moves, repeats or goes missing fails
 * the test.
 */
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tressel {
namespace {

// Everything here falls due on frame 30 (0.5 s), so one frame shows the order of the passes.
struct Witness : Component {
    std::vector<std::string>* log = nullptr;
    GameObject* moved = nullptr;
    bool due() const { return Time::frameCount() == 30; }
    void note(const std::string& what) {
        // Updates and curve callbacks can come on other frames too; only those of frame 30 are
        // logged.
        if (due()) log->push_back(what);
    }
    void update() override { note("update x=" + std::to_string(static_cast<int>(moved->position().x))); }
    void lateUpdate() override { note("late x=" + std::to_string(static_cast<int>(moved->position().x))); }
    bool onAnimationEvent(const std::string& f) override {
        note("event " + f);
        return true;
    }
    bool onAnimatedFloat(const std::string& p, float v) override {
        note("curve " + p + "=" + std::to_string(static_cast<int>(v)));
        return true;
    }
};

TEST(FrameOrder, UpdatesThenCallsSequencesTweensAnimationThenLateUpdates) {
    std::vector<std::string> log;
    Engine engine;
    AnimatorController controller;
    controller.state("s", 1.0f, false, {{0.5f, "Half"}},
                     {AnimationClip::Curve{"", AnimationClip::Curve::Property::Float, "k", {{0, 0}, {1, 100}}}});
    GameObject* o = engine.createObject("o");
    GameObject* moved = engine.createObject("moved");
    auto* w = o->addComponent<Witness>();
    w->log = &log;
    w->moved = moved;
    o->addComponent<Animator>()->controller = &controller;

    // The three lambdas log without the frame check, so one that fires early shows up ahead of
    // "update".
    w->invoke(0.5f, [&] { log.push_back("delayed call"); });
    w->sequence().wait(0.5f).then([&] { log.push_back("sequence step"); }).start();
    engine.tweens().move(w, moved, {10, 0, 0}, TweenTiming::over(0.5f), {Ease::Linear, [&] { log.push_back("tween end"); }});

    engine.run(30);
    // The tween moves 10 units in 30 frames. Update still sees frame 29, 10 * 29 / 30 = 9.67, cut
    // to 9; lateUpdate comes after the tween and sees 10. The curve is half way from 0 to 100.
    EXPECT_EQ(log, (std::vector<std::string>{"update x=9", "delayed call", "sequence step", "tween end", "event Half",
                                             "curve k=50", "late x=10"}));
}

} // namespace
} // namespace tressel
