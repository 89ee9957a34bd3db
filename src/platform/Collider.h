#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace tressel {

// A volume on a scene object, in world space from the object's transform (position, rotation
// and scale, parents included), on the object's layer and with its tag. It takes part in ray
// casts, trigger contacts and the pointer only while it is live: enabled, its object shown,
// not destroyed. Switching it off (disabling it, hiding or destroying its object) ends its
// contacts at once; see PhysicsWorld.
class Collider : public Component {
public:
    // Trigger volumes report contacts; two plain colliders never do (nothing here moves them).
    bool isTrigger = false;

    bool live() const { return registered_ && isActiveAndEnabled(); }
    int layer() const;
    // Grows with every collider made in the process: contacts are delivered in this order.
    std::uint64_t creationOrder() const { return creationOrder_; }
    virtual Shape worldShape() const = 0;

protected:
    Collider();
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    std::uint64_t creationOrder_;
    std::uint64_t leaves_ = 0; // times it stopped being live; stale contact reports check it
    bool registered_ = false;
};

// A box of `size` (local units) around `center` (local position), turned with the object.
class BoxCollider : public Collider {
public:
    Vec3 center{};
    Vec3 size = Vec3::one();
    Shape worldShape() const override;

private:
    // The last shape and what it was made from: the pointer's ray meets every box every frame,
    // and a box that did not move need not turn its axes again.
    struct MadeFrom {
        Vec3 position, scale, center, size;
        Quat rotation;
    };
    mutable MadeFrom madeFrom_{};
    mutable Shape made_{};
    mutable bool hasMade_ = false;
};

// A sphere; its radius grows with the largest of the object's scale components.
class SphereCollider : public Collider {
public:
    Vec3 center{};
    float radius = 0.5f;
    Shape worldShape() const override;
};

// A capsule along a local axis (direction 0 = x, 1 = y, 2 = z) with hemispherical ends;
// `height` is the whole length, ends included. A height below twice the radius gives a sphere.
class CapsuleCollider : public Collider {
public:
    Vec3 center{};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    Shape worldShape() const override;
};

} // namespace tressel
