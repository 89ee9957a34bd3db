/*
 * Stateless helpers that move a position and blend a rotation by one step.
 */
#pragma once

#include "platform/Math.h"

#include <cmath>

namespace tressel::motion {

// Never overshoots: with a limit of 4, a distance of 10 is covered as 4, 4 and then exactly the
// target.
inline Vec3 moveTowards(Vec3 from, Vec3 to, float maxDistance) {
    const Vec3 d = to - from;
    const float length = d.length();
    if (length <= maxDistance || length == 0) return to;
    return from + d * (maxDistance / length);
}

// Normalised linear blend, taking the shorter way round.
inline Quat nlerp(Quat a, Quat b, float t) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so flipping b picks the nearer form.
    const float s = dot < 0 ? -1.0f : 1.0f;
    Quat q{lerp(a.x, b.x * s, t), lerp(a.y, b.y * s, t), lerp(a.z, b.z * s, t), lerp(a.w, b.w * s, t)};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n <= 0) return b;
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

} // namespace tressel::motion
