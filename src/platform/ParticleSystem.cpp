#include "platform/ParticleSystem.h"

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace tressel {

namespace {
constexpr Vec3 kGravity{0, -9.81f, 0};

// Four floats added or multiplied lane by lane.
typedef float F4 __attribute__((vector_size(16)));
static_assert(offsetof(Particle, position) == 0 && offsetof(Particle, velocity) == sizeof(Vec3) &&
              offsetof(Particle, age) == 2 * sizeof(Vec3) && sizeof(Vec3) == 3 * sizeof(float));
constexpr std::size_t kMaxTriggers = 32;

// Rates that are negative or not finite emit nothing.
double rate(float r) { return r > 0 && std::isfinite(r) ? r : 0.0; }

// Takes the whole particles out of a carry, leaving the fraction for later. Frame times are
// floats (0.04 s reads 0.03999999911), so a carry a hair short of a whole counts as whole; the
// little it goes below zero is made up by the next frame.
int takeWhole(double& carry) {
    const double whole = std::floor(carry + 1e-4);
    carry -= whole;
    return whole > 1e9 ? 1'000'000'000 : static_cast<int>(whole);
}
} // namespace

void ParticleSystem::awake() {
    gameObject()->engine().physics().add(*this);
    registered_ = true;
}

void ParticleSystem::onEnable() {
    lastPosition_ = gameObject()->position();
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    emitting_ = false;
    played_ = false;
    particles_.clear();
}

void ParticleSystem::onDestroy() {
    if (registered_) gameObject()->engine().physics().remove(*this);
    registered_ = false;
}

void ParticleSystem::play() {
    if (emitting_) return;
    emitting_ = true;
    played_ = true;
    time_ = 0;
    timeCarry_ = 0;
    distanceCarry_ = 0;
    lastPosition_ = gameObject()->position();
}

void ParticleSystem::stop(StopBehavior behavior) {
    emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    const GameObject* o = gameObject();
    const Vec3 at = o->position();
    const Quat rotation = o->rotation();
    for (int i = 0; i < count && !full(); ++i) spawn(at, rotation);
}

bool ParticleSystem::full() const { return particles_.size() >= static_cast<std::size_t>(std::max(0, maxParticles)); }

void ParticleSystem::spawn(Vec3 at, Quat rotation) {
    if (full()) return;
    const Vec3 forward = rotation.rotate({0, 0, 1});
    Vec3 offset{};
    Vec3 direction = forward;
    switch (shape) {
    case EmitShape::Point: break;
    case EmitShape::Box: {
        const float x = Random::range(-0.5f, 0.5f), y = Random::range(-0.5f, 0.5f), z = Random::range(-0.5f, 0.5f);
        offset = Vec3{x, y, z}.scaled(shapeScale);
        break;
    }
    case EmitShape::Sphere: {
        // A point of the unit ball by rejection: about two tries in three succeed; the bound
        // keeps an unlucky stream from looping long.
        Vec3 p{};
        for (int tries = 0; tries < 16; ++tries) {
            const float x = Random::range(-0.5f, 0.5f), y = Random::range(-0.5f, 0.5f), z = Random::range(-0.5f, 0.5f);
            p = {x, y, z};
            if (dot(p, p) <= 0.25f) break;
        }
        offset = p.scaled(shapeScale);
        if (dot(p, p) > 0) direction = normalized(rotation.rotate(p));
        break;
    }
    }
    Particle q;
    q.position = at + rotation.rotate(offset);
    q.velocity = direction * startSpeed;
    q.lifetime = startLifetime;
    q.color = startColor;
    q.size = startSize;
    particles_.push_back(q);
}

void ParticleSystem::advance(float dt) {
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
    const Vec3 fall = kGravity * gravityModifier * dt;
    // With no volume to check, the inside marks are cleared on the same pass (the new particles
    // start clear).
    const bool volumes = gatherVolumes();
    const std::uint32_t insideKept = volumes ? ~0u : 0u;
    // One pass moves the particles and closes the gaps of those whose time is up, in order.
    // The velocity and the age sit side by side, and so do the position and the velocity: four
    // sums or products at once, each the same single rounding the three-part vectors give.
    const F4 step = {fall.x, fall.y, fall.z, dt};
    const F4 times = {dt, dt, dt, 0};
    Particle* const all = particles_.data();
    const std::size_t n = particles_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Particle& p = all[i];
        auto* bytes = reinterpret_cast<unsigned char*>(&p);
        F4 velocityAge, positionVelocity;
        std::memcpy(&velocityAge, bytes + offsetof(Particle, velocity), sizeof velocityAge);
        velocityAge += step;
        std::memcpy(&positionVelocity, bytes, sizeof positionVelocity);
        positionVelocity += velocityAge * times;
        // The position's fourth lane lands on the velocity, which is written over next.
        std::memcpy(bytes, &positionVelocity, sizeof positionVelocity);
        std::memcpy(bytes + offsetof(Particle, velocity), &velocityAge, sizeof velocityAge);
        p.insideTriggers &= insideKept;
        if (!(velocityAge[3] < p.lifetime)) continue;
        if (kept != i) all[kept] = p;
        ++kept;
    }
    particles_.resize(kept);

    const GameObject* o = gameObject();
    const Vec3 now = o->position();
    if (emitting_) {
        const Quat rotation = o->rotation();
        double emitTime = dt;
        if (!looping) emitTime = std::clamp(static_cast<double>(duration) - time_, 0.0, static_cast<double>(dt));
        time_ += dt;

        timeCarry_ += rate(rateOverTime) * emitTime;
        // Beyond the cap nothing is emitted, however large the rate: the loops stop when full.
        for (int n = takeWhole(timeCarry_); n > 0 && !full(); --n) spawn(now, rotation);

        const double added = rate(rateOverDistance) * static_cast<double>((now - lastPosition_).length());
        if (added > 0 && std::isfinite(added)) {
            const double before = distanceCarry_;
            distanceCarry_ += added;
            const int n = takeWhole(distanceCarry_);
            // The k-th new particle fell due where the carry passed k.
            for (int k = 1; k <= n && !full(); ++k) {
                const auto f = static_cast<float>((k - before) / added);
                spawn(lastPosition_ + (now - lastPosition_) * f, rotation);
            }
        }
        if (!looping && time_ >= duration) emitting_ = false;
    }
    lastPosition_ = now;
    if (volumes) checkTriggers();
}

bool ParticleSystem::gatherVolumes() {
    volumes_.clear();
    liveBits_ = 0;
    for (std::size_t i = 0; i < triggers.size() && i < kMaxTriggers; ++i) {
        const Collider* c = triggers[i].get();
        if (!c || !c->live()) continue;
        const std::uint32_t bit = 1u << i;
        volumes_.push_back({bit, c->worldShape()});
        liveBits_ |= bit;
    }
    return !volumes_.empty();
}

void ParticleSystem::checkTriggers() {
    const std::uint32_t liveBits = liveBits_;
    std::erase_if(particles_, [&](Particle& p) {
        // A volume switched off forgets who was inside: shown again, it is entered again.
        std::uint32_t inside = 0;
        bool entered = false;
        for (const Volume& v : volumes_) {
            if (!v.shape.contains(p.position)) continue;
            inside |= v.bit;
            if ((p.insideTriggers & v.bit) == 0) entered = true;
        }
        p.insideTriggers = inside & liveBits;
        if (!entered) return false;
        ++triggerEnters_;
        return killOnTriggerEnter;
    });
}

} // namespace tressel
