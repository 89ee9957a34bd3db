/*
 * Answers geometric questions about spheres, capsules and oriented boxes: do two overlap, does a
 * ray enter one, does one hold a point, what axis-aligned bounds enclose it. The Shape factories
 * fill in the fields for their kind, and the public calls then switch on that kind to pick a
 * helper. Overlap and containment mostly compare squared distances with squared radii, while two
 * boxes go through a separating-axis test. Touching counts as overlapping, and a ray that starts
 * inside a shape does not hit it.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

namespace tressel {

Vec3 normalized(Vec3 v) {
    const float len = v.length();
    // Written as a negation so that a NaN length is caught along with zero; an infinite one would
    // scale the vector by 0.
    if (!(len > 0) || !std::isfinite(len)) return {};
    return v * (1.0f / len);
}

namespace {

float lengthSq(Vec3 v) { return dot(v, v); }

Vec3 closestOnSegment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float len2 = lengthSq(ab);
    if (!(len2 > 0)) return a;
    // Clamping turns the projection onto the line into one onto the segment. From a = (0,0,0) to b
    // = (10,0,0), p = (13,4,0) gives 130 / 100 = 1.3, held to 1, so the answer is b.
    const float t = std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1-q1 and p2-q2.
float segmentSegmentDistSq(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = lengthSq(d1), e = lengthSq(d2), f = dot(d2, r);
    constexpr float eps = 1e-12f;
    float s = 0, t = 0;
    if (a <= eps && e <= eps) return lengthSq(r);
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2);
            const float denom = a * e - b * b;
            // denom shrinks to zero as the segments become parallel. Any s serves as a start then,
            // so 0 is taken and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // t was solved for the whole second line. When it falls off an end, that end is the
            // nearest point, and s has to be solved again for it.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return lengthSq((p1 + d1 * s) - (p2 + d2 * t));
}

Vec3 toBoxLocal(const Shape& box, Vec3 p) {
    const Vec3 d = p - box.center;
    // These dot products undo the box's rotation only while the axes are unit length and
    // perpendicular, so the box needs a unit rotation.
    return {dot(d, box.axes[0]), dot(d, box.axes[1]), dot(d, box.axes[2])};
}

float boxDistSq(const Shape& box, Vec3 p) {
    const Vec3 l = toBoxLocal(box, p);
    // An inside point comes back from the clamp unchanged, so its distance is exactly 0. Half
    // extents must not be negative, because std::clamp needs its low bound no higher than its high
    // one.
    const Vec3 c{std::clamp(l.x, -box.halfExtents.x, box.halfExtents.x),
                 std::clamp(l.y, -box.halfExtents.y, box.halfExtents.y),
                 std::clamp(l.z, -box.halfExtents.z, box.halfExtents.z)};
    return lengthSq(l - c);
}

float component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

void boxAxes(const Shape& box, Vec3 (&axes)[3]) {
    for (int i = 0; i < 3; ++i) axes[i] = box.axes[i];
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge cross axes.
bool boxBox(const Shape& s, const Shape& t) {
    Vec3 A[3], B[3];
    boxAxes(s, A);
    boxAxes(t, B);
    const float ea[3] = {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z};
    const float eb[3] = {t.halfExtents.x, t.halfExtents.y, t.halfExtents.z};
    float R[3][3], AbsR[3][3];
    // The small slack keeps near-parallel edges from producing a false separating axis.
    constexpr float slack = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The second box's axes expressed in the first one's frame, from which all 15 tests
            // below are worked out.
            R[i][j] = dot(A[i], B[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + slack;
        }
    const Vec3 d = t.center - s.center;
    const float tv[3] = {dot(d, A[0]), dot(d, A[1]), dot(d, A[2])};
    for (int i = 0; i < 3; ++i) {
        const float ra = ea[i], rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(tv[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j], rb = eb[j];
        if (std::fabs(tv[0] * R[0][j] + tv[1] * R[1][j] + tv[2] * R[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The axis tried is A[i] x B[j]. It is perpendicular to both, so the extents along i and j
        // add nothing and just the other two of each box count.
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            const float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            if (std::fabs(tv[i2] * R[i1][j] - tv[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// The distance from a point sliding along a segment to a box is convex in the slide, so a
// fixed number of ternary steps finds its least value (the same steps on every machine).
bool capsuleBox(const Shape& cap, const Shape& box) {
    const float r2 = cap.radius * cap.radius;
    auto f = [&](float u) { return boxDistSq(box, cap.a + (cap.b - cap.a) * u); };
    if (f(0) <= r2 || f(1) <= r2) return true;
    float lo = 0, hi = 1;
    for (int i = 0; i < 48; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        const float f1 = f(m1), f2 = f(m2);
        if (f1 <= r2 || f2 <= r2) return true;
        // With a convex distance the least value cannot lie beyond the worse of the two probes, so
        // that third is dropped. After 48 steps the interval is about 3.5e-9 of the segment.
        if (f1 < f2)
            hi = m2;
        else
            lo = m1;
    }
    return f((lo + hi) / 2) <= r2;
}

bool raySphere(const Ray& ray, Vec3 c, float r, float& t) {
    const Vec3 m = ray.origin - c;
    // The quadratic is solved with a leading coefficient of 1, so ray.direction must be unit
    // length. From the origin along +x to a sphere at x = 5 with radius 2: b = -5, cc = 21, disc =
    // 4, t = 3.
    const float b = dot(m, ray.direction);
    const float cc = lengthSq(m) - r * r;
    if (cc <= 0 || b > 0) return false; // starts inside, or points away
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

bool rayBox(const Ray& ray, const Shape& box, float& t) {
    const Vec3 o = toBoxLocal(box, ray.origin);
    const Vec3 d{dot(ray.direction, box.axes[0]), dot(ray.direction, box.axes[1]), dot(ray.direction, box.axes[2])};
    float tmin = -kInfinity, tmax = kInfinity;
    for (int i = 0; i < 3; ++i) {
        const float oi = component(o, i), di = component(d, i), h = component(box.halfExtents, i);
        // A ray parallel to this pair of faces never crosses them: it is either outside for good
        // or not limited by them. Dividing by di would blow up.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > h) return false;
            continue;
        }
        float t1 = (-h - oi) / di, t2 = (h - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // The ray is inside the box while it is between all three pairs of faces, so the latest
        // entry and the earliest exit count. With h = 1, oi = -4 and di = 1 it is between this
        // pair from 3 to 5.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (tmin < 0) return false; // starts inside, or the box is behind
    t = tmin;
    return true;
}

bool rayCapsule(const Ray& ray, const Shape& cap, float& t) {
    // Has to come first: a start in the middle of the capsule lies outside both end spheres, and
    // could otherwise report hitting one of them from within.
    if (cap.contains(ray.origin)) return false;
    bool any = false;
    float best = kInfinity, ts = 0;
    if (raySphere(ray, cap.a, cap.radius, ts) && ts < best) best = ts, any = true;
    if (raySphere(ray, cap.b, cap.radius, ts) && ts < best) best = ts, any = true;
    const Vec3 ab = cap.b - cap.a;
    const float len = ab.length();
    if (len > 0) {
        const Vec3 u = ab * (1.0f / len);
        const Vec3 m = ray.origin - cap.a;
        // Removing the part along the axis leaves a flat ray-against-circle problem for the side
        // wall.
        const Vec3 dp = ray.direction - u * dot(ray.direction, u);
        const Vec3 mp = m - u * dot(m, u);
        const float A = lengthSq(dp), B = dot(mp, dp), C = lengthSq(mp) - cap.radius * cap.radius;
        const float disc = B * B - A * C;
        // A near zero means the ray runs along the axis, where just the end spheres can be hit.
        if (A > 1e-12f && disc >= 0) {
            const float tc = (-B - std::sqrt(disc)) / A;
            // The quadratic describes an endless cylinder; a hit beyond either end of the axis is
            // left to the spheres.
            const float s = dot(m + ray.direction * tc, u);
            if (tc >= 0 && s >= 0 && s <= len && tc < best) best = tc, any = true;
        }
    }
    if (any) t = best;
    return any;
}

} // namespace

Shape Shape::box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    // The box tests here read these axes and not the rotation, so changing the rotation later
    // means computing them again.
    s.axes[0] = rotation.rotate({1, 0, 0});
    s.axes[1] = rotation.rotate({0, 1, 0});
    s.axes[2] = rotation.rotate({0, 0, 1});
    return s;
}

Shape Shape::sphere(Vec3 center, float radius) {
    Shape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

Shape Shape::capsule(Vec3 a, Vec3 b, float radius) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = radius;
    return s;
}

Bounds Shape::bounds() const {
    switch (kind) {
    case Kind::Sphere: {
        const Vec3 r{radius, radius, radius};
        return {center - r, center + r};
    }
    case Kind::Capsule: {
        const Vec3 r{radius, radius, radius};
        const Vec3 lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
        const Vec3 hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
        return {lo - r, hi + r};
    }
    case Kind::Box: {
        Vec3 ax[3];
        boxAxes(*this, ax);
        // Each box axis adds its half extent times its share of the world axis. Half extents
        // (2,1,1) turned 90 degrees about z give (1,2,1).
        const Vec3 e{std::fabs(ax[0].x) * halfExtents.x + std::fabs(ax[1].x) * halfExtents.y +
                         std::fabs(ax[2].x) * halfExtents.z,
                     std::fabs(ax[0].y) * halfExtents.x + std::fabs(ax[1].y) * halfExtents.y +
                         std::fabs(ax[2].y) * halfExtents.z,
                     std::fabs(ax[0].z) * halfExtents.x + std::fabs(ax[1].z) * halfExtents.y +
                         std::fabs(ax[2].z) * halfExtents.z};
        return {center - e, center + e};
    }
    }
    return {};
}

bool Shape::contains(Vec3 p) const {
    switch (kind) {
    case Kind::Sphere: return lengthSq(p - center) <= radius * radius;
    case Kind::Capsule: return lengthSq(p - closestOnSegment(p, a, b)) <= radius * radius;
    case Kind::Box: return boxDistSq(*this, p) <= 0;
    }
    return false;
}

bool Shape::raycast(const Ray& ray, float maxDistance, float& distance) const {
    // The negated test also refuses a NaN distance, while an infinite one is allowed. On a miss
    // the caller's distance is left untouched.
    if (!(maxDistance >= 0) || !isFinite(ray.origin) || lengthSq(ray.direction) == 0) return false;
    float t = 0;
    bool hit = false;
    switch (kind) {
    case Kind::Sphere: hit = raySphere(ray, center, radius, t); break;
    case Kind::Box: hit = rayBox(ray, *this, t); break;
    case Kind::Capsule: hit = rayCapsule(ray, *this, t); break;
    }
    if (!hit || t > maxDistance) return false;
    distance = t;
    return true;
}

bool overlaps(const Shape& s, const Shape& t) {
    using K = Shape::Kind;
    if (s.kind == K::Sphere && t.kind == K::Sphere) {
        const float r = s.radius + t.radius;
        return lengthSq(s.center - t.center) <= r * r;
    }
    if (s.kind == K::Sphere && t.kind == K::Capsule) {
        const float r = s.radius + t.radius;
        return lengthSq(s.center - closestOnSegment(s.center, t.a, t.b)) <= r * r;
    }
    if (s.kind == K::Sphere && t.kind == K::Box) return boxDistSq(t, s.center) <= s.radius * s.radius;
    if (s.kind == K::Capsule && t.kind == K::Capsule) {
        // A capsule is all points within its radius of a segment, so two of them meet when their
        // segments come within the sum of the radii.
        const float r = s.radius + t.radius;
        return segmentSegmentDistSq(s.a, s.b, t.a, t.b) <= r * r;
    }
    if (s.kind == K::Capsule && t.kind == K::Box) return capsuleBox(s, t);
    if (s.kind == K::Box && t.kind == K::Box) return boxBox(s, t);
    // What remains are the mirrored pairs, such as box against sphere, and swapping lands each on
    // a branch above. A new kind needs its own branches, or this call would recurse without end.
    return overlaps(t, s);
}

} // namespace tressel
