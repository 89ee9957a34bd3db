#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

namespace tressel {

// A camera: its object's world position and rotation (looking along the object's forward, +z,
// with +y up), and a perspective or orthographic lens over the whole screen
// (Input::screenWidth() x screenHeight() pixels, origin at the lower left, y up, as pointer
// positions are).
//
// Screen points are (x pixels, y pixels, z), z being the distance in front of the camera along
// its forward; world <-> screen conversions are exact inverses of each other.
class Camera : public Component {
public:
    bool orthographic = false;
    float fieldOfView = 60.0f;     // perspective: vertical, in degrees
    float orthographicSize = 5.0f; // orthographic: half the view's height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // From the near plane through the screen point: away from the camera in perspective, along
    // the forward in orthographic.
    Ray screenPointToRay(Vec2 screen) const;
    Vec3 forward() const;

    // The first-made live camera tagged "MainCamera" of the engine (of the running one), or none.
    static Camera* main(const Engine& engine);
    static Camera* main();

protected:
    void awake() override;
    void onDestroy() override;

private:
    struct Lens {
        float halfWidth, halfHeight; // at distance 1 (perspective) or absolute (orthographic)
        float width, height;         // screen pixels
    };
    Lens lens() const;
};

} // namespace tressel
