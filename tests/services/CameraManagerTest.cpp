/*
 * Checks that each camera switch leaves one view object shown and that the blend controller then
 * makes that view live over the expected blend time. The fixture wires nine virtual cameras and a
 * controller into a manager, then turns every view on so that a switch has something to hide. The
 * active flags change inside the switch call, so the tests read them at once. The controller's
 * live camera and its list of switches are read after an engine step, which is when it picks up
 * the change.
 */
#include "ServicesFixture.h"

#include "platform/CameraRig.h"
#include "services/CameraManager.h"

#include <functional>
#include <string>
#include <vector>

namespace tressel {
namespace {

class CameraManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        GameObject* rig = engine.createObject("Rig");
        controller = engine.createObject("Main Camera", rig)->addComponent<CameraBlendController>();
        manager = rig->addComponent<CameraManager>();
        manager->blendController = controller;
        // The two tables pair up by index: field i receives the object named names[i], which lets
        // the tests compare plain strings. A new view needs an entry in both tables and a higher
        // bound in the loop below.
        GameObject** fields[] = {&manager->cam_Hub,           &manager->cam_base,          &manager->cam_step1,
                                 &manager->cam_step2,         &manager->cam_step3_shampoo, &manager->cam_step3_washing,
                                 &manager->cam_step4,         &manager->cam_cutScene,      &manager->cam_insta};
        const char* names[] = {"hub", "base", "step1", "step2", "shampoo", "washing", "step4", "cutScene", "insta"};
        for (int i = 0; i < 9; ++i) {
            GameObject* v = engine.createObject(names[i], rig);
            v->setLocalPosition({static_cast<float>(i), 0, 0});
            v->addComponent<VirtualCamera>();
            *fields[i] = v;
        }
        // Start from the hub with every view shown, the worst state a switch can meet.
        manager->SetHubCam();
        // This step lets the controller settle on the hub before the other views are turned on
        // behind the manager's back.
        engine.step();
        for (GameObject* v : manager->views()) v->setActive(true);
    }

    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        // A slot that a test has unwired is null and is left out of the result.
        for (GameObject* v : manager->views())
            if (v && v->activeSelf()) out.push_back(v->name());
        return out;
    }

    CameraBlendController* controller = nullptr;
    CameraManager* manager = nullptr;
};

struct Op {
    const char* name;
    std::function<void(CameraManager&)> call;
};

TEST_F(CameraManagerTest, EverySwitchLeavesExactlyTheNamedViewShownAndLive) {
    const std::vector<std::pair<Op, std::string>> cases = {
        {{"SetHubCam", [](CameraManager& m) { m.SetHubCam(); }}, "hub"},
        {{"SetBaseCam", [](CameraManager& m) { m.SetBaseCam(); }}, "base"},
        {{"SetCam1", [](CameraManager& m) { m.SetCam1(); }}, "step1"},
        {{"SetCam2", [](CameraManager& m) { m.SetCam2(); }}, "step2"},
        {{"SetCam3_shampoo", [](CameraManager& m) { m.SetCam3_shampoo(); }}, "shampoo"},
        {{"SetCam3_washing", [](CameraManager& m) { m.SetCam3_washing(); }}, "washing"},
        {{"SetCam4", [](CameraManager& m) { m.SetCam4(); }}, "step4"},
        {{"SetCutSceneCam", [](CameraManager& m) { m.SetCutSceneCam(); }}, "cutScene"},
        {{"SetInstaCam", [](CameraManager& m) { m.SetInstaCam(); }}, "insta"},
    };
    for (const auto& [op, view] : cases) {
        SCOPED_TRACE(op.name);
        // Without this, only the view from the previous case would still be on, and a switch that
        // forgot to hide one of the others would pass.
        for (GameObject* v : manager->views()) v->setActive(true);
        op.call(*manager);
        EXPECT_EQ(shown(), std::vector<std::string>{view});
        engine.step();
        ASSERT_NE(controller->liveCamera(), nullptr);
        EXPECT_EQ(controller->liveCamera()->gameObject()->name(), view);
    }

    manager->DeactivateCam();
    EXPECT_TRUE(shown().empty());
    // The flags are already off here, but the controller gives up its live camera on the step.
    engine.step();
    EXPECT_EQ(controller->liveCamera(), nullptr);
}

TEST_F(CameraManagerTest, EachSwitchBlendsOverTheTimeInForceWhenTheControllerLooks) {
    struct Case {
        const char* what;
        int blendBefore;
        std::function<void(CameraManager&)> call;
        float expected;
    };
    const Case cases[] = {
        {"plain switch keeps the time as set", 3, [](CameraManager& m) { m.SetCam2(); }, 3.0f},
        {"hub after a zero stays a cut", 0, [](CameraManager& m) { m.SetHubCam(); }, 0.0f},
        {"shower view sets 1 first", 0, [](CameraManager& m) { m.SetCam3_washing(); }, 1.0f},
        {"celebration is a cut though set after showing", 1, [](CameraManager& m) { m.SetCutSceneCam(); }, 0.0f},
        {"photo is a cut though set after showing", 1, [](CameraManager& m) { m.SetInstaCam(); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case switches to the base view, so starting there makes each case a real change with
        // a known origin.
        manager->SetBaseCam();
        engine.step();
        // The call may overwrite this time. With 0 set here, SetCam3_washing raises it to 1 before
        // the step, so the recorded blend is 1. With 1 set, SetCutSceneCam lowers it to 0 and the
        // result is a cut.
        manager->SetBlend(c.blendBefore);
        c.call(*manager);
        engine.step();
        ASSERT_FALSE(controller->switches().empty());
        EXPECT_EQ(controller->switches().back().from, "base");
        EXPECT_FLOAT_EQ(controller->switches().back().blendTime, c.expected);
        // One step is far shorter than the 1 or 3 second blends, so those are still running, while
        // a time of 0 is over at once.
        EXPECT_EQ(controller->isBlending(), c.expected > 0);
    }

    // The time stays as last set: after the photo's cut, the next switch is a cut too.
    manager->SetCam4();
    // The last case left the time at 0 and SetCam4 sets none of its own, so this records another
    // cut.
    engine.step();
    EXPECT_FLOAT_EQ(controller->switches().back().blendTime, 0.0f);
    EXPECT_FLOAT_EQ(controller->defaultBlendTime, 0.0f);
}

TEST_F(CameraManagerTest, SwitchesWithMissingViewsStillHideTheRest) {
    // Kept aside because the manager loses its only pointer to this object on the next line.
    GameObject* colouring = manager->cam_step2;
    manager->cam_step2 = nullptr;
    manager->blendController = nullptr;
    manager->SetCam2();
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(colouring->activeSelf()) << "an unwired view is not touched";
    manager->SetCam3_washing(); // no controller to set the time on
    // The unwired object is still active, but shown() goes through the manager's views and so does
    // not count it.
    EXPECT_EQ(shown(), std::vector<std::string>{"washing"});
}

} // namespace
} // namespace tressel
