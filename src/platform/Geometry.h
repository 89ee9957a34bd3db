#pragma once

#include "platform/Math.h"

#include <limits>

namespace tressel {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// The zero vector (and anything not finite) stays zero rather than turning into NaN.
Vec3 normalized(Vec3 v);
inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A half line: an origin and a unit direction (a zero direction stays zero and hits nothing).
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(normalized(direction_)) {}
    Vec3 point(float distance) const { return origin + direction * distance; }
};

struct Bounds {
    Vec3 min{}, max{};
    bool overlaps(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
};

// A collider's volume in world space: an oriented box, a sphere, or a capsule (a segment
// swept by a radius). Touching counts as overlapping.
struct Shape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Sphere;
    Vec3 center{};
    Quat rotation{};       // box
    Vec3 halfExtents{};    // box
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // box: its local x, y and z in world space
    float radius = 0;      // sphere, capsule
    Vec3 a{}, b{};         // capsule: the ends of its segment

    static Shape box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static Shape sphere(Vec3 center, float radius);
    static Shape capsule(Vec3 a, Vec3 b, float radius);

    Bounds bounds() const;
    bool contains(Vec3 point) const;
    // Distance along the ray to where it enters the shape, if that is within maxDistance.
    // A ray that starts inside the shape does not hit it.
    bool raycast(const Ray& ray, float maxDistance, float& distance) const;
};

bool overlaps(const Shape& s, const Shape& t);

} // namespace tressel
