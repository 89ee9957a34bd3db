#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"

#include <cstdint>
#include <vector>

namespace tressel {

class Collider;
class Engine;
class ParticleSystem;

inline constexpr int kAllLayers = -1;

struct RaycastHit {
    Vec3 point{};
    float distance = 0;
    // Valid for the rest of the frame; hold a Ref to keep it longer.
    Collider* collider = nullptr;
};

// The engine's colliders, their trigger contacts, the pointer over them and the particle
// systems that meet them. One per engine; the engine drives it at three fixed points of a frame.
//
// Trigger contacts, computed once per physics step after the step's fixed updates: a pair of
// live colliders on different objects, at least one of them a trigger, whose volumes overlap.
// A pair reports enter in the first step it overlaps, stay in every later step it still does,
// and exit in the first step it no longer does. Reports go out ordered by the pair's colliders'
// creation (first-made collider first, then the other), each to the enabled components of the
// first-made collider's object, then to the other's, as onTriggerEnter/Stay/Exit(other).
// A collider that stops being live (switched off, object hidden or destroyed) ends its pairs at
// that moment: both sides get their exit then, and nothing after, also later in a step in
// progress. A pair made again later starts with a fresh enter.
//
// The pointer: once a frame, after the physics steps, a ray from the main camera through the
// pointer finds the nearest live collider (any layer, triggers too, up to the far plane). Its
// object's enabled components get onPointerEnter() when it becomes the one under the pointer,
// then onPointerOver() every frame it is; the one left gets onPointerExit() (also at once when it
// stops being live).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest live collider the ray enters within maxDistance (unlimited by default) whose
    // layer is in layerMask (bit n for layer n); ties go to the first-made collider. A collider
    // the ray starts inside is not hit; a negative or NaN length, a zero direction or an origin
    // that is not finite hits nothing.
    bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers,
                 bool hitTriggers = true) const;

    // Live pairs in contact now.
    std::size_t contactCount() const { return contacts_.size(); }
    bool inContact(const Collider& a, const Collider& b) const;
    Collider* colliderUnderPointer() const;
    const std::vector<Collider*>& colliders() const { return colliders_; }

    // ---- driven by the engine ----
    void step();
    void updatePointer();
    void advanceParticles(float deltaSeconds);

    // ---- kept up by the colliders and particle systems themselves ----
    void add(Collider& collider);
    void remove(Collider& collider);
    void colliderLeft(Collider& collider);
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);

private:
    struct Pair {
        Collider* first; // made first
        Collider* second;
        // Which sides have heard the enter: only they hear an exit.
        bool firstTold = false;
        bool secondTold = false;
    };
    // Index into contacts_, or contacts_.size() when the pair is not in contact.
    std::size_t findContact(const Collider* first, const Collider* second) const;
    void exitPointer();

    Engine& engine_;
    std::vector<Collider*> colliders_;         // by creation
    std::vector<ParticleSystem*> particles_;   // by creation
    std::vector<Pair> contacts_;               // by (first, second) creation
    std::vector<Pair> spareContacts_;          // the previous step's, kept for its room
    Ref<Collider> pointerOver_;
};

// Ray casts against the running engine's world (none when no engine runs).
class Physics {
public:
    static bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, int layerMask = kAllLayers);
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers) {
        return raycast(Ray(origin, direction), hit, maxDistance, layerMask);
    }
};

} // namespace tressel
