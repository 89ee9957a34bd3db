/*
 * Checks the mapping between screen points, world points and rays for perspective and orthographic
 * lenses, and the choice of the main camera. The fixture puts one tagged camera in a fresh engine
 * and sets a 1080 by 1920 screen, on which the expected pixel values rest. Some tests compare with
 * values worked out by hand, others send a point there and back and expect it unchanged. The z of
 * a screen point is its depth in front of the camera in world units.
 */
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tressel {
namespace {

struct CameraFixture : ::testing::Test {
    Engine engine;
    Camera* camera = nullptr;
    void SetUp() override {
        Input::setScreenSize(1080, 1920);
        GameObject* eye = engine.createObject("eye");
        eye->setTag("MainCamera");
        camera = eye->addComponent<Camera>();
    }
    // The screen size is static and outlives the fixture, so the 0 by 0 size that one test sets
    // has to be undone here.
    void TearDown() override { Input::setScreenSize(1080, 1920); }
};

void expectNear(Vec3 a, Vec3 b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST_F(CameraFixture, ScreenAndWorldRoundTripForBothLenses) {
    struct Pose {
        Vec3 position;
        Vec3 euler;
    };
    const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{1, -2, 3}, {20, 130, 0}}, {{0, 5, -7}, {-35, 10, 15}}};
    // The centre, two opposite corners, a place outside the screen and one with no symmetry, at
    // depths from 0.5 to 30.
    const Vec3 screenPoints[] = {{540, 960, 4}, {0, 0, 0.5f}, {1080, 1920, 30}, {-100, 2500, 2}, {333, 1500, 12.5f}};
    for (bool ortho : {false, true})
        for (const Pose& pose : poses) {
            camera->orthographic = ortho;
            camera->gameObject()->setPosition(pose.position);
            camera->gameObject()->setRotation(Quat::euler(pose.euler));
            for (Vec3 s : screenPoints) {
                SCOPED_TRACE(::testing::Message() << (ortho ? "orthographic" : "perspective") << " at (" << s.x << ", "
                                                  << s.y << ", " << s.z << ")");
                const Vec3 world = camera->screenToWorldPoint(s);
                // The error allowed grows with depth: 0.002 up to depth 1, and 0.06 at depth 30.
                expectNear(camera->worldToScreenPoint(world), s, 2e-3f * std::max(1.0f, s.z), "screen -> world -> screen");
                expectNear(camera->screenToWorldPoint(camera->worldToScreenPoint(world)), world, 1e-3f * std::max(1.0f, s.z),
                           "world -> screen -> world");
                // The ray through a screen point passes through every world point that shows there.
                const Ray ray = camera->screenPointToRay({s.x, s.y});
                // Because the direction has length 1, the dot product is the distance along the
                // ray to the spot closest to the world point. If the ray passes through the point,
                // that spot is the point itself.
                const Vec3 onRay = ray.point(dot(world - ray.origin, ray.direction));
                // An orthographic ray starts on the near plane, so points closer than that are
                // left out of the ray check.
                if (s.z >= camera->nearClipPlane) expectNear(onRay, world, 1e-3f * std::max(1.0f, s.z), "ray");
            }
        }
}

TEST_F(CameraFixture, LensesPutTheViewEdgesAtTheScreenEdges) {
    // Perspective, 60 degrees high: at depth 10 the view is 2 * 10 * tan(30) high.
    const float halfHeight = 10 * std::tan(30.0f * 3.14159265f / 180.0f);
    // The aspect is 0.5625, so at depth 10 a half height of 5.77 goes with a half width of about
    // 3.25.
    const float aspect = 1080.0f / 1920.0f;
    expectNear(camera->worldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f, "centre");
    expectNear(camera->worldToScreenPoint({halfHeight * aspect, halfHeight, 10}), {1080, 1920, 10}, 0.05f, "upper right");
    expectNear(camera->worldToScreenPoint({-halfHeight * aspect, -halfHeight, 10}), {0, 0, 10}, 0.05f, "lower left");
    // Nearer points of the same size spread further out.
    EXPECT_GT(camera->worldToScreenPoint({1, 0, 5}).x, camera->worldToScreenPoint({1, 0, 10}).x);

    // Orthographic, half height 5: depth changes nothing.
    camera->orthographic = true;
    // The half width is now 5 * 0.5625 = 2.8125, so the point (2.8125, -5) lands in the lower
    // right corner, (1080, 0).
    camera->orthographicSize = 5;
    for (float depth : {1.0f, 50.0f})
        expectNear(camera->worldToScreenPoint({5 * aspect, -5, depth}), {1080, 0, depth}, 0.05f, "orthographic corner");
    const Ray ray = camera->screenPointToRay({1080, 1920});
    expectNear(ray.direction, {0, 0, 1}, 1e-6f, "orthographic rays are parallel");
    expectNear(ray.origin, {5 * aspect, 5, camera->nearClipPlane}, 1e-4f, "from the near plane");

    // A turned camera looks along its own forward.
    camera->orthographic = false;
    // A yaw of 90 degrees turns forward from +Z to +X.
    camera->gameObject()->setRotation(Quat::euler({0, 90, 0}));
    expectNear(camera->screenPointToRay({540, 960}).direction, {1, 0, 0}, 1e-5f, "forward");
    expectNear(camera->worldToScreenPoint({10, 0, 0}), {540, 960, 10}, 1e-3f, "turned centre");
}

TEST_F(CameraFixture, DegenerateScreenAndLensGiveFiniteValues) {
    Input::setScreenSize(0, 0);
    camera->fieldOfView = 0;
    camera->nearClipPlane = 0;
    const Vec3 s = camera->worldToScreenPoint({1, 1, 10});
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    const Ray ray = camera->screenPointToRay({0, 0});
    EXPECT_TRUE(isFinite(ray.direction));
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5f);
    // A point at depth 0 lies in the plane of the eye, where a plain perspective divide would be
    // by zero.
    EXPECT_TRUE(isFinite(camera->worldToScreenPoint({1, 1, 0})));
}

TEST_F(CameraFixture, MainIsTheFirstLiveCameraTaggedMain) {
    GameObject* other = engine.createObject("other");
    other->setTag("MainCamera");
    Camera* second = other->addComponent<Camera>();
    engine.createObject("untagged")->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // A disabled camera is passed over, so the second tagged one takes its place. Once that is
    // destroyed only the untagged one is still enabled, and it does not count.
    camera->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    engine.destroy(other);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

} // namespace
} // namespace tressel
