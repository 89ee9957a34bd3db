/*
 * Table-driven checks of the shape geometry: which pairs of spheres, capsules and boxes overlap,
 * and where a ray first enters a shape. The numbers sit just to either side of the deciding
 * distance, so a test that compares only bounds or leaves out a separating axis gives a wrong
 * answer. Overlaps are also checked against the shapes' bounds, and ray hits against contains, so
 * the functions must agree with each other.
 */
#include "platform/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tressel {
namespace {

// Each case is checked in both argument orders.
struct OverlapCase {
    // Printed when a check fails, as the loop runs every case and a bare true or false would not
    // tell which one broke.
    std::string name;
    Shape s, t;
    bool overlap;
};

TEST(Geometry, OverlapsOfEveryPairOfKinds) {
    const Quat yaw45 = Quat::euler({0, 45, 0});
    // Boxes take half extents, so two of {1, 1, 1} with centres 2 apart touch, and touching counts
    // as overlap. The sphere off the corner is 0.6 * sqrt(2) = 0.85 from it, more than its radius
    // 0.8. The capsule's segment lies on x + y = 2.5, which is 0.5 / sqrt(2) = 0.354 from the edge
    // at (1, 1): radius 0.3 misses and 0.4 reaches it. In the crossed-edge pairs each box reaches
    // sqrt(2) along y, so the 0.1 added or taken away decides.
    const OverlapCase cases[] = {
        {"spheres touching", Shape::sphere({0, 0, 0}, 1), Shape::sphere({2, 0, 0}, 1), true},
        {"spheres apart", Shape::sphere({0, 0, 0}, 1), Shape::sphere({2.01f, 0, 0}, 1), false},
        // The box's bounds reach the sphere, its corner does not.
        {"sphere off a box corner", Shape::sphere({1.6f, 1.6f, 0}, 0.8f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), false},
        {"sphere on a box face", Shape::sphere({1.7f, 0.9f, 0}, 0.75f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), true},
        {"sphere inside a turned box", Shape::sphere({0, 0, 1.3f}, 0.1f), Shape::box({0, 0, 0}, yaw45, {1, 1, 1}), true},
        {"sphere beside a capsule's side", Shape::sphere({1.4f, 0.5f, 0}, 0.5f), Shape::capsule({0, -1, 0}, {0, 1, 0}, 0.5f), false},
        {"sphere on a capsule's cap", Shape::sphere({0, 1.9f, 0}, 0.5f), Shape::capsule({0, -1, 0}, {0, 1, 0}, 0.5f), true},
        {"capsules crossing", Shape::capsule({-2, 0, 0}, {2, 0, 0}, 0.1f), Shape::capsule({0, -2, 0.15f}, {0, 2, 0.15f}, 0.1f), true},
        {"capsules parallel apart", Shape::capsule({-2, 0, 0}, {2, 0, 0}, 0.4f), Shape::capsule({-2, 1, 0}, {2, 1, 0}, 0.4f), false},
        {"capsule ends apart", Shape::capsule({0, 0, 0}, {1, 0, 0}, 0.2f), Shape::capsule({1.5f, 0, 0}, {3, 0, 0}, 0.2f), false},
        // The segment passes the box's edge diagonally: only the middle of the segment comes close.
        {"capsule past a box edge", Shape::capsule({-0.5f, 3, 0}, {3, -0.5f, 0}, 0.3f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), false},
        {"capsule grazing a box edge", Shape::capsule({-0.5f, 3, 0}, {3, -0.5f, 0}, 0.4f), Shape::box({0, 0, 0}, {}, {1, 1, 1}), true},
        {"capsule through a box", Shape::capsule({-5, 0, 0}, {5, 0, 0}, 0.01f), Shape::box({0, 0, 0}, yaw45, {1, 1, 1}), true},
        {"boxes touching faces", Shape::box({0, 0, 0}, {}, {1, 1, 1}), Shape::box({2, 0, 0}, {}, {1, 1, 1}), true},
        // Bounds overlap, but a face axis of the turned box separates them.
        {"turned box beside a box", Shape::box({0, 0, 0}, {}, {1, 1, 1}), Shape::box({2.3f, 0, 2.3f}, yaw45, {1, 1, 1}), false},
        {"turned box corner into a box", Shape::box({0, 0, 0}, {}, {1, 1, 1}), Shape::box({2.3f, 0, 0}, yaw45, {1, 1, 1}), true},
        // Crossed edges, one along x and one along z: only their cross axis (y) separates them.
        {"boxes separated by an edge axis", Shape::box({0, 0, 0}, Quat::euler({45, 0, 0}), {1, 1, 1}),
         Shape::box({0, 2 * std::sqrt(2.0f) + 0.1f, 0}, Quat::euler({0, 0, 45}), {1, 1, 1}), false},
        {"boxes touching at crossed edges", Shape::box({0, 0, 0}, Quat::euler({45, 0, 0}), {1, 1, 1}),
         Shape::box({0, 2 * std::sqrt(2.0f) - 0.1f, 0}, Quat::euler({0, 0, 45}), {1, 1, 1}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overlaps(c.s, c.t), c.overlap) << c.name;
        // The kinds may be handled by different code depending on which comes first, so the
        // swapped call is a check of its own.
        EXPECT_EQ(overlaps(c.t, c.s), c.overlap) << c.name << " (swapped)";
        // Checked one way only: bounds may overlap when the shapes do not, as for the sphere off a
        // box corner, but bounds that miss a real overlap would make a bounds pre-check drop it.
        if (c.overlap) {
            EXPECT_TRUE(c.s.bounds().overlaps(c.t.bounds())) << c.name << ": bounds must cover the shapes";
        }
    }
}

// A hit is an entry from outside: a ray that starts inside a sphere or a box reports none, nor
// does one with a zero direction. The box turned by 45 degrees shows its edge to the ray, so it is
// met at 5 - sqrt(2) = 3.59 instead of at 4.
TEST(Geometry, RayEntryDistances) {
    struct Case {
        std::string name;
        Shape shape;
        Ray ray;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {"sphere ahead", Shape::sphere({0, 0, 5}, 1), Ray({0, 0, 0}, {0, 0, 1}), true, 4},
        {"sphere behind", Shape::sphere({0, 0, -5}, 1), Ray({0, 0, 0}, {0, 0, 1}), false, 0},
        {"from inside a sphere", Shape::sphere({0, 0, 0}, 1), Ray({0, 0, 0}, {0, 0, 1}), false, 0},
        {"turned box", Shape::box({0, 0, 5}, Quat::euler({0, 45, 0}), {1, 1, 1}), Ray({0, 0, 0}, {0, 0, 1}), true,
         5 - std::sqrt(2.0f)},
        {"past a box", Shape::box({0, 0, 5}, {}, {1, 1, 1}), Ray({1.01f, 0, 0}, {0, 0, 1}), false, 0},
        {"from inside a box", Shape::box({0, 0, 0}, {}, {1, 1, 1}), Ray({0, 0, 0}, {1, 0, 0}), false, 0},
        {"capsule side", Shape::capsule({0, -1, 5}, {0, 1, 5}, 0.5f), Ray({0, 0.5f, 0}, {0, 0, 1}), true, 4.5f},
        {"capsule cap", Shape::capsule({0, -1, 5}, {0, 1, 5}, 0.5f), Ray({0, 5, 5}, {0, -1, 0}), true, 3.5f},
        {"capsule along its axis from beyond", Shape::capsule({0, 0, 4}, {0, 0, 6}, 0.5f), Ray({0, 0, 0}, {0, 0, 1}), true,
         3.5f},
        {"zero direction", Shape::sphere({0, 0, 0}, 1), Ray({0, 0, 5}, {0, 0, 0}), false, 0},
    };
    for (const auto& c : cases) {
        // Starts at a value no case expects, so a raycast that reports a hit without writing the
        // distance fails.
        float d = -1;
        EXPECT_EQ(c.shape.raycast(c.ray, kInfinity, d), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(d, c.distance, 1e-4f) << c.name;
            // The entry point lies on the surface: inside, just barely.
            EXPECT_TRUE(c.shape.contains(c.ray.point(d + 1e-3f))) << c.name;
            // Together with the check above this brackets the surface within 0.001 on both sides,
            // so a distance to the far side would fail even if the table held the same mistake.
            EXPECT_FALSE(c.shape.contains(c.ray.point(d - 1e-3f))) << c.name;
        }
    }
}

} // namespace
} // namespace tressel
