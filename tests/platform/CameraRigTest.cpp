/*
 * Checks how the camera controller picks one of several virtual cameras and moves the real camera
 * to it, by cut or by blend. The tests create views, change which of them are shown, and step the
 * engine before they look, because the controller takes up a change during a step. The previous
 * and live views and the list of switches show what it decided.
 */
#include "platform/CameraRig.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

struct CameraRigTest : ::testing::Test {
    Engine engine;
    CameraBlendController* controller = engine.createObject("Main Camera")->addComponent<CameraBlendController>();

    // Gives each view an object of its own, so a test can hide or destroy one without touching the
    // others. Views made with the default priority tie, and the one shown last wins.
    VirtualCamera* view(const char* name, Vec3 at, int priority = 10) {
        GameObject* o = engine.createObject(name);
        o->setPosition(at);
        auto* v = o->addComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    Vec3 cameraAt() const { return controller->gameObject()->position(); }
};

TEST_F(CameraRigTest, BlendGlidesOverTheTimeInForceWhenTheChangeIsNoticed) {
    VirtualCamera* a = view("a", {0, 0, 0});
    engine.step();
    EXPECT_EQ(controller->liveCamera(), a);
    EXPECT_FALSE(controller->isBlending()) << "the first view is a cut";

    controller->defaultBlendTime = 0.5f;
    a->gameObject()->setActive(false);
    view("b", {10, 0, 0});
    engine.step();
    controller->defaultBlendTime = 0; // too late for this blend
    EXPECT_TRUE(controller->isBlending());
    EXPECT_EQ(controller->previousCamera(), a);
    EXPECT_FLOAT_EQ(controller->blendDuration(), 0.5f);
    // The step that notices the change starts the blend at progress 0, so the camera still stands
    // at a's place.
    EXPECT_EQ(cameraAt(), Vec3(0, 0, 0));

    // 15/60 s is half of the 0.5 s blend, hence x = 5 on the way from 0 to 10. After 16 more
    // frames it has run 31/60 s, about 0.517, and is over.
    for (int i = 0; i < 15; ++i) engine.step(); // a quarter of a second
    EXPECT_NEAR(controller->blendProgress(), 0.5f, 0.01f);
    EXPECT_NEAR(cameraAt().x, 5.0f, 0.1f);

    for (int i = 0; i < 16; ++i) engine.step();
    EXPECT_FALSE(controller->isBlending());
    EXPECT_EQ(cameraAt(), Vec3(10, 0, 0));

    // Blend time 0: the next change is a cut straight to the view.
    view("c", {-4, 2, 0});
    engine.step();
    EXPECT_FALSE(controller->isBlending());
    EXPECT_EQ(cameraAt(), Vec3(-4, 2, 0));
    EXPECT_FLOAT_EQ(controller->switches().back().blendTime, 0.0f);
}

TEST_F(CameraRigTest, HighestPriorityWinsThenTheMostRecentlyShown) {
    VirtualCamera* low = view("low", {}, 5);
    VirtualCamera* high = view("high", {}, 20);
    VirtualCamera* high2 = view("high2", {}, 20);
    engine.step();
    EXPECT_EQ(controller->liveCamera(), high2);

    high->gameObject()->setActive(false);
    high->gameObject()->setActive(true);
    engine.step();
    EXPECT_EQ(controller->liveCamera(), high);

    high->setEnabled(false);
    high2->gameObject()->setActive(false);
    engine.step();
    EXPECT_EQ(controller->liveCamera(), low);
}

TEST_F(CameraRigTest, DestroyingViewsMidBlendIsSafe) {
    controller->defaultBlendTime = 1;
    VirtualCamera* a = view("a", {0, 0, 0});
    engine.step();
    VirtualCamera* b = view("b", {10, 0, 0});
    engine.step();
    ASSERT_TRUE(controller->isBlending());

    engine.destroy(a->gameObject());
    engine.step();
    EXPECT_EQ(controller->previousCamera(), nullptr);
    EXPECT_EQ(controller->liveCamera(), b);

    engine.destroy(b->gameObject());
    engine.step();
    EXPECT_EQ(controller->liveCamera(), nullptr);
    // With no view left, the change is still recorded as a switch, to an empty name.
    EXPECT_EQ(controller->switches().back().to, "");
}

} // namespace
} // namespace tressel
