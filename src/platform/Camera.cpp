#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tressel {

namespace {
// Cameras set up and not yet torn down, in the order they were made.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> all;
    return all;
}
} // namespace

void Camera::awake() { cameras().push_back(this); }
void Camera::onDestroy() { std::erase(cameras(), this); }

Camera* Camera::main(const Engine& engine) {
    for (Camera* c : cameras())
        if (&c->gameObject()->engine() == &engine && c->isActiveAndEnabled() && c->gameObject()->compareTag("MainCamera"))
            return c;
    return nullptr;
}

Camera* Camera::main() {
    const Engine* e = Engine::current();
    return e ? main(*e) : nullptr;
}

Camera::Lens Camera::lens() const {
    // A screen of no size would divide by zero; it is taken as one pixel.
    const float w = static_cast<float>(std::max(1, Input::screenWidth()));
    const float h = static_cast<float>(std::max(1, Input::screenHeight()));
    float halfHeight;
    if (orthographic) {
        halfHeight = std::fabs(orthographicSize);
    } else {
        // Kept inside (0, 180) degrees, where the tangent is finite and positive.
        const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
        halfHeight = std::tan(fov * std::numbers::pi_v<float> / 360.0f);
    }
    return {halfHeight * w / h, halfHeight, w, h};
}

Vec3 Camera::forward() const { return gameObject()->rotation().rotate({0, 0, 1}); }

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const GameObject* o = gameObject();
    const Vec3 v = o->rotation().inverse().rotate(world - o->position());
    const Lens l = lens();
    // Perspective divides by the depth; a point on the camera's plane has no screen position
    // and lands on the centre line rather than at infinity.
    const float scale = orthographic ? 1.0f : (v.z != 0 ? 1.0f / v.z : 0.0f);
    const float nx = v.x * scale / l.halfWidth, ny = v.y * scale / l.halfHeight;
    return {(nx + 1) * 0.5f * l.width, (ny + 1) * 0.5f * l.height, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const GameObject* o = gameObject();
    const Lens l = lens();
    const float nx = screen.x / l.width * 2 - 1, ny = screen.y / l.height * 2 - 1;
    const float scale = orthographic ? 1.0f : screen.z;
    const Vec3 v{nx * l.halfWidth * scale, ny * l.halfHeight * scale, screen.z};
    return o->position() + o->rotation().rotate(v);
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    const Vec3 start = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(start, forward());
    // The direction from depth 1, so a near plane at 0 still gives one.
    return Ray(start, screenToWorldPoint({screen.x, screen.y, 1.0f}) - gameObject()->position());
}

} // namespace tressel
