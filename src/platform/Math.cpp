/*
 * Converts between Euler angles in degrees and quaternions, building one turn per axis and
 * multiplying the three.
 */
#include "platform/Math.h"

#include <numbers>

namespace tressel {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Quat axisAngle(float ax, float ay, float az, float degrees) {
    // A quaternion holds half the angle: 90 degrees about y gives about (0, 0.707, 0, 0.707).
    const float h = degrees * kDegToRad * 0.5f;
    const float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}
} // namespace

Quat Quat::euler(Vec3 d) {
    return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

Vec3 Quat::toEuler() const {
    // Inverse of euler(): rotation order y * x * z.
    const float sinx = 2.0f * (w * x - y * z);
    float ex;
    // Rounding can push sinx just past 1, where asin would return NaN.
    if (std::fabs(sinx) >= 1.0f)
        ex = std::copysign(std::numbers::pi_v<float> / 2.0f, sinx);
    else
        ex = std::asin(sinx);
    const float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    const float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // asin and atan2 can give negative angles: -90 becomes 270.
    auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
    return {wrap(ex / kDegToRad), wrap(ey / kDegToRad), wrap(ez / kDegToRad)};
}

} // namespace tressel
