// Where washing and ironing happen against where their cameras look: everything a player plays
// them with must be on screen and in front of the hair it works on.
#include "WashingFixture.h"

#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/CameraRig.h"
#include "services/CameraManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tressel {
namespace {

using testing::WashingFixture;

// Runs frames until the real camera has come all the way to the view.
const Camera* settleOn(WashingFixture& f, const GameObject* view) {
    auto* manager = f.engine().findObjectOfType<CameraManager>(true);
    for (int i = 0; i < 600; ++i) {
        const VirtualCamera* live = manager->blendController->liveCamera();
        if (live && live->gameObject() == view && !manager->blendController->isBlending()) break;
        f.runner.step();
    }
    const VirtualCamera* live = manager->blendController->liveCamera();
    EXPECT_TRUE(live && live->gameObject() == view && !manager->blendController->isBlending())
        << (view ? view->name() : std::string("no view")) << " is the settled view";
    return Camera::main(f.engine());
}

// On screen with a margin, and nearer the camera than the hair's centre.
void expectShownBefore(const Camera& camera, Vec3 world, Vec3 hair, const std::string& what) {
    const Vec3 s = camera.worldToScreenPoint(world);
    EXPECT_GT(s.z, camera.nearClipPlane) << what;
    EXPECT_TRUE(s.x > 30 && s.x < 1050 && s.y > 30 && s.y < 1890) << what << " at (" << s.x << ", " << s.y << ")";
    EXPECT_LT(s.z, camera.worldToScreenPoint(hair).z) << what << " is in front of the hair";
}

TEST(WashingLayout, TheHandsWholePathAndTheShowersWholeReachAreOnScreenInFrontOfTheHair) {
    WashingFixture f;
    f.start();
    WashingStep* step = f.step();
    const CameraManager* cams = f.engine().findObjectOfType<CameraManager>(true);
    const Camera* camera = settleOn(f, cams->cam_step3_shampoo);
    ASSERT_TRUE(camera);
    const Vec3 hair = step->hairHolder_beforeBlend->position();
    // The customer's hair is where the washing hair is put on.
    EXPECT_LT((f.hair()->gameObject()->position() - hair).length(), 0.05f);
    WashingHands* hands = f.hands();
    std::vector<Vec3> path{hands->gameObject()->position()};
    for (const GameObject* w : hands->positions) path.push_back(w->position());
    for (std::size_t i = 0; i < path.size(); ++i)
        for (const GameObject* finger : {hands->finger1->gameObject(), hands->finger2->gameObject()})
            expectShownBefore(*camera, path[i] + (finger->position() - hands->gameObject()->position()), hair,
                              finger->name() + " at point " + std::to_string(i) + " of the path");

    ASSERT_TRUE(f.holdUntilShampooDone());
    camera = settleOn(f, cams->cam_step3_washing);
    ASSERT_TRUE(camera);
    ShowerHandle* shower = f.shower();
    ASSERT_TRUE(shower->isActiveAndEnabled());
    const GameObject* parent = shower->gameObject()->parent();
    const Vec3 finalHair = step->hairHolder_afterBlend->position();
    // The handle's reach: its bounds and the overshoot past them, sunk by how far it is along
    // the vertical bounds, with the grip above the head.
    const float over = ShowerHandle::_overshootAmount;
    const Vec2 h = shower->_horizontalBounds, v = shower->_verticalBounds;
    const GameObject* grip = nullptr;
    for (const GameObject* c : shower->gameObject()->children())
        if (c->name() == "Grip") grip = c;
    ASSERT_TRUE(grip);
    const Vec3 gripOffset = grip->position() - shower->gameObject()->position();
    for (const float x : {h.x - over, h.x, 0.0f, h.y, h.y + over})
        for (const float z : {v.x - over, v.x, 0.0f, v.y, v.y + over}) {
            const float along = std::clamp((z - v.x) / (v.y - v.x), 0.0f, 1.0f);
            const Vec3 head = parent->transformPoint({x, shower->_baseHeight - ShowerHandle::_moveDownAmount * along, z});
            const std::string at = " with the handle at (" + std::to_string(x) + ", " + std::to_string(z) + ")";
            expectShownBefore(*camera, head, finalHair, "the shower head" + at);
            expectShownBefore(*camera, head + gripOffset, finalHair, "the shower's grip" + at);
        }
}

struct IronCase {
    const char* name;
    HairCut cut;
};

class IroningLayout : public ::testing::TestWithParam<IronCase> {};

TEST_P(IroningLayout, TheIronIsOnScreenInFrontOfTheHairThroughBothPassesAndBetweenThem) {
    WashingFixture f(4, false, [](CustomerRequest& r) { r.hairCut = GetParam().cut; });
    f.startCombing();
    const CameraManager* cams = f.engine().findObjectOfType<CameraManager>(true);
    const Camera* camera = settleOn(f, cams->cam_step4);
    ASSERT_TRUE(camera);
    CombingHand* iron = f.iron();
    ASSERT_TRUE(iron->readyForIron);
    const Vec3 hair = f.hair()->gameObject()->position();
    int frames = 0;
    // Held down each pass, lifted while the iron finishes it and travels to the next.
    for (int i = 0; i < 2000 && iron->ironingStepCount < 2; ++i, ++frames) {
        if (iron->readyForIron) f.hold(1);
        else f.lift(1);
        expectShownBefore(*camera, iron->gameObject()->position(), hair,
                          "the iron in pass " + std::to_string(iron->ironingStepCount + 1) + " at frame " + std::to_string(frames));
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(iron->ironingStepCount, 2) << "both passes ironed";
}

INSTANTIATE_TEST_SUITE_P(Cuts, IroningLayout, ::testing::Values(IronCase{"SC", HairCut::SC}, IronCase{"UC", HairCut::UC}, IronCase{"VC", HairCut::VC}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tressel
