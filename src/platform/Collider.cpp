/*
 * Builds world-space boxes, spheres and capsules from the current pose of a collider's object, and
 * ties the collider to its engine's physics world. It is added on awake; leaving and removal are
 * reported only while registered_ is set. Shapes are worked out when asked for, and the box alone
 * keeps its last result.
 */
#include "platform/Collider.h"

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tressel {

namespace {
std::uint64_t nextCreationOrder() {
    static std::uint64_t counter = 0;
    return ++counter;
}
Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

// The object's world pose, read once: each read walks the parents.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    explicit Pose(const GameObject& o) : position(o.position()), rotation(o.rotation()), scale(o.lossyScale()) {}
    // Scale comes first, along the object's own axes; turning first would stretch the point along
    // the wrong ones.
    Vec3 point(Vec3 local) const { return position + rotation.rotate(local.scaled(scale)); }
};
} // namespace

Collider::Collider() : creationOrder_(nextCreationOrder()) {}

int Collider::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Collider::awake() { gameObject()->engine().physics().add(*this); }

void Collider::onDisable() {
    if (registered_) gameObject()->engine().physics().colliderLeft(*this);
}

void Collider::onDestroy() {
    if (registered_) gameObject()->engine().physics().remove(*this);
}

Shape BoxCollider::worldShape() const {
    const Pose p(*gameObject());
    // Holds every input of the shape, so a change to center or size rebuilds it just as a moved
    // object does.
    const MadeFrom from{p.position, p.scale, center, size, p.rotation};
    // Compared bit for bit, so the shape is exactly the one made from these numbers.
    if (hasMade_ && std::memcmp(&from, &madeFrom_, sizeof from) == 0) return made_;
    // A mirrored scale must not give negative extents: size 2 at scale -3 becomes a half extent of
    // 3.
    made_ = Shape::box(p.point(center), p.rotation, absolute(size.scaled(p.scale)) * 0.5f);
    madeFrom_ = from;
    hasMade_ = true;
    return made_;
}

Shape SphereCollider::worldShape() const {
    const Pose p(*gameObject());
    // A sphere can't stretch, so the largest axis decides: radius 0.5 at scale (1, 2, -3) gives
    // 1.5.
    return Shape::sphere(p.point(center), std::fabs(radius) * largest(absolute(p.scale)));
}

Shape CapsuleCollider::worldShape() const {
    const Pose p(*gameObject());
    const Vec3 s = absolute(p.scale);
    const int axis = std::clamp(direction, 0, 2);
    const float along = axis == 0 ? s.x : axis == 1 ? s.y : s.z;
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::fabs(radius) * across;
    // Height includes both round ends. At scale 1, height 2 and radius 0.5 leave 1 - 0.5 = 0.5
    // each way from the centre; height 1 and radius 1 would give -0.5, held at 0, where both ends
    // meet.
    const float halfSegment = std::max(0.0f, std::fabs(height) * along * 0.5f - r);
    const Vec3 unit = axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
    const Vec3 c = p.point(center);
    const Vec3 d = p.rotation.rotate(unit) * halfSegment;
    return Shape::capsule(c - d, c + d, r);
}

} // namespace tressel
