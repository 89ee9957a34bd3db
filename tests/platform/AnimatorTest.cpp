#include "platform/Animator.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tressel {
namespace {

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
    Ref<GameObject> ref(figure);

    engine.run(30); // 0.5 s: the walk-in ends on frame 30
    EXPECT_EQ(rx->got, (std::vector<std::string>{"CharacterMovedIn@30"}));
    EXPECT_EQ(anim->currentState(), "idle");

    anim->SetTrigger("turn");
    engine.step();
    EXPECT_EQ(anim->currentState(), "turn");
    engine.run(10);
    EXPECT_EQ(anim->currentState(), "idle") << "the trigger was used up";

    anim->SetBool("walkOut", true);
    engine.step();
    EXPECT_EQ(anim->history(), (std::vector<std::string>{"walkIn", "idle", "turn", "idle", "walkOut"}));
    engine.run(20);
    EXPECT_FALSE(ref) << "the walk-out's end event destroyed the figure";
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
    engine.run(29);
    EXPECT_TRUE(rx->got.empty()) << "the walk-in started over";
    engine.step();
    EXPECT_EQ(rx->got.size(), 1u);
}

} // namespace
} // namespace tressel
