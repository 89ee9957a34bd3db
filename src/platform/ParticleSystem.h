#pragma once

#include "platform/Component.h"
#include "platform/Geometry.h"
#include "platform/Material.h"
#include "platform/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tressel {

class Collider;

struct Particle {
    Vec3 position{};
    Vec3 velocity{};
    float age = 0;
    float lifetime = 0;
    Color color{};
    float size = 1;
    std::uint32_t insideTriggers = 0; // bit i: inside triggers[i] at the last check
};

// Particles in world space, emitted from this object's position. Advanced once a frame with the
// frame's game time, after animation (so an animated emitter emits from where it is now), while
// it is live; a time scale of 0 freezes them. Emission: `rateOverTime` per second of play and
// `rateOverDistance` per unit the emitter moves, fractions carried over, so the count depends on
// the time and the path alone, never on the frame rate; particles emitted by distance are placed
// along the path at the points where they fell due. Nothing is emitted beyond `maxParticles` live
// ones. Each particle lives `startLifetime` seconds, moving at its velocity (plus gravity times
// `gravityModifier`). Random offsets come from the game's one random source.
//
// Trigger volumes: each advance, a particle that is inside a live collider of `triggers` and was
// not at the previous check has entered it: it is counted, and removed when `killOnTriggerEnter`.
// Only the first 32 entries are checked.
//
// Hiding the object stops the system and clears its particles; showing it plays it again when
// `playOnAwake` is set (so does creation).
class ParticleSystem : public Component {
public:
    enum class EmitShape { Point, Box, Sphere };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    float duration = 5.0f; // seconds of emission of a run that does not loop
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    float rateOverTime = 10.0f;
    float rateOverDistance = 0.0f;
    // Point: from the emitter, along its forward. Box: from a random point of a box of
    // `shapeScale` (turned with the emitter), along its forward. Sphere: from a random point of
    // a sphere of diameter 1 scaled by `shapeScale`, outwards.
    EmitShape shape = EmitShape::Point;
    Vec3 shapeScale = Vec3::one();
    MaterialPtr material;
    std::vector<Ref<Collider>> triggers;
    bool killOnTriggerEnter = true;

    // Starts emitting from now (a stopped system starts its run again); already playing, nothing.
    void play();
    // Stops emitting; the particles live out their lifetimes unless asked to go too.
    void stop(StopBehavior behavior = StopBehavior::StopEmitting);
    void clear();
    // Emits now, from where the emitter is, whether playing or not (up to the cap).
    void emit(int count);

    bool isEmitting() const { return emitting_; }
    // Emitting, or stopped with particles still alive.
    bool isPlaying() const { return emitting_ || (played_ && !particles_.empty()); }
    // Seconds of the current run.
    float time() const { return static_cast<float>(time_); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Entries of particles into the trigger volumes over the system's whole life (a particle
    // entering two volumes at once counts once; one that leaves and comes back counts again).
    std::int64_t triggerEnterCount() const { return triggerEnters_; }

    // The engine calls this once a frame for every live system.
    void advance(float deltaSeconds);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool full() const;
    void spawn(Vec3 at, Quat rotation);
    // The live volumes of `triggers` as they are now; false when there is none.
    bool gatherVolumes();
    // Counts (and removes) the particles that entered a gathered volume.
    void checkTriggers();

    struct Volume {
        std::uint32_t bit;
        Shape shape;
    };
    // Kept between frames so that gathering allocates nothing once it has seen the most volumes.
    std::vector<Volume> volumes_;
    std::uint32_t liveBits_ = 0;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool played_ = false;
    double time_ = 0;
    double timeCarry_ = 0;
    double distanceCarry_ = 0;
    Vec3 lastPosition_{};
    std::int64_t triggerEnters_ = 0;
    bool registered_ = false;
};

} // namespace tressel
