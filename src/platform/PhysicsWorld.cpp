#include "platform/PhysicsWorld.h"

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"

#include <algorithm>

namespace tressel {

namespace {

bool madeBefore(const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); }

bool inMask(int layer, int layerMask) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

// To every enabled component of the collider's object that has not been torn down, including
// components hidden a moment ago with the object (a leaving collider's own side hears its exit).
// Components added by a handler hear from the next report on.
template <class F>
void tell(const Collider& collider, F&& f) {
    const GameObject* o = collider.gameObject();
    if (!o) return;
    const auto& list = o->components();
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->destroyed() && c->enabled()) f(*c);
    }
}

} // namespace

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, bool hitTriggers) const {
    Collider* best = nullptr;
    float bestDistance = 0;
    for (Collider* c : colliders_) {
        if (!c->live() || !inMask(c->layer(), layerMask) || (c->isTrigger && !hitTriggers)) continue;
        float d = 0;
        // Strictly nearer only: among equal distances the first-made collider stays.
        if (c->worldShape().raycast(ray, maxDistance, d) && (!best || d < bestDistance)) {
            best = c;
            bestDistance = d;
        }
    }
    if (!best) return false;
    hit.collider = best;
    hit.distance = bestDistance;
    hit.point = ray.point(bestDistance);
    return true;
}

bool PhysicsWorld::inContact(const Collider& a, const Collider& b) const {
    const Collider* first = madeBefore(&a, &b) ? &a : &b;
    const Collider* second = first == &a ? &b : &a;
    return findContact(first, second) < contacts_.size();
}

std::size_t PhysicsWorld::findContact(const Collider* first, const Collider* second) const {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{first, second},
                               [](const Pair& p, const std::pair<const Collider*, const Collider*>& key) {
                                   if (p.first != key.first) return madeBefore(p.first, key.first);
                                   return madeBefore(p.second, key.second);
                               });
    if (it != contacts_.end() && it->first == first && it->second == second)
        return static_cast<std::size_t>(it - contacts_.begin());
    return contacts_.size();
}

Collider* PhysicsWorld::colliderUnderPointer() const { return pointerOver_.get(); }

void PhysicsWorld::add(Collider& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    colliders_.insert(std::upper_bound(colliders_.begin(), colliders_.end(), &collider, madeBefore), &collider);
}

void PhysicsWorld::remove(Collider& collider) {
    if (!collider.registered_) return;
    colliderLeft(collider);
    collider.registered_ = false;
    std::erase(colliders_, &collider);
}

void PhysicsWorld::colliderLeft(Collider& collider) {
    ++collider.leaves_;
    // Taken out before anyone hears of it, so a handler that switches more colliders off
    // never sees these pairs again.
    std::vector<Pair> ended;
    std::erase_if(contacts_, [&](const Pair& p) {
        if (p.first != &collider && p.second != &collider) return false;
        ended.push_back(p);
        return true;
    });
    for (const Pair& p : ended) {
        if (p.firstTold) tell(*p.first, [&](Component& c) { c.onTriggerExit(*p.second); });
        if (p.secondTold) tell(*p.second, [&](Component& c) { c.onTriggerExit(*p.first); });
    }
    if (pointerOver_.get() == &collider) exitPointer();
}

void PhysicsWorld::step() {
    // The step's working lists keep their room from one step to the next (a step never runs
    // inside another), so a steady step allocates nothing.
    static std::vector<Collider*> live;
    static std::vector<Shape> shapes;
    static std::vector<Bounds> bounds;
    static std::vector<std::size_t> byX;
    live.clear();
    for (Collider* c : colliders_)
        if (c->live()) live.push_back(c);

    const std::size_t n = live.size();
    shapes.resize(n);
    bounds.resize(n);
    byX.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        shapes[i] = live[i]->worldShape();
        bounds[i] = shapes[i].bounds();
        byX[i] = i;
    }
    // Sweep along x: only volumes whose x ranges overlap are tested further. Ties keep creation
    // order, as a stable sort would (without the buffer a stable sort allocates).
    std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) {
        return bounds[a].min.x < bounds[b].min.x || (!(bounds[b].min.x < bounds[a].min.x) && a < b);
    });

    std::vector<Pair> now = std::move(spareContacts_);
    now.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = byX[i];
        for (std::size_t j = i + 1; j < n && bounds[byX[j]].min.x <= bounds[a].max.x; ++j) {
            const std::size_t b = byX[j];
            Collider* ca = live[a];
            Collider* cb = live[b];
            if (!ca->isTrigger && !cb->isTrigger) continue;
            if (ca->gameObject() == cb->gameObject()) continue;
            if (!bounds[a].overlaps(bounds[b]) || !overlaps(shapes[a], shapes[b])) continue;
            now.push_back(madeBefore(ca, cb) ? Pair{ca, cb} : Pair{cb, ca});
        }
    }
    auto pairLess = [](const Pair& x, const Pair& y) {
        if (x.first != y.first) return madeBefore(x.first, y.first);
        return madeBefore(x.second, y.second);
    };
    std::sort(now.begin(), now.end(), pairLess);

    enum class Kind { Enter, Stay, Exit };
    struct Report {
        Kind kind;
        Pair pair;
        std::uint64_t firstLeaves, secondLeaves;
    };
    static std::vector<Report> reports;
    reports.clear();
    auto report = [&](Kind k, const Pair& p) { reports.push_back({k, p, p.first->leaves_, p.second->leaves_}); };
    std::size_t i = 0, j = 0;
    while (i < contacts_.size() || j < now.size()) {
        if (j == now.size() || (i < contacts_.size() && pairLess(contacts_[i], now[j]))) {
            report(Kind::Exit, contacts_[i++]);
        } else if (i == contacts_.size() || pairLess(now[j], contacts_[i])) {
            report(Kind::Enter, now[j++]);
        } else {
            now[j].firstTold = contacts_[i].firstTold;
            now[j].secondTold = contacts_[i].secondTold;
            report(Kind::Stay, now[j++]);
            ++i;
        }
    }
    std::swap(contacts_, now);
    spareContacts_ = std::move(now);

    for (const Report& r : reports) {
        Collider& first = *r.pair.first;
        Collider& second = *r.pair.second;
        if (r.kind == Kind::Exit) {
            // No longer overlapping: this exit is theirs even if a handler has switched one off since.
            if (r.pair.firstTold) tell(first, [&](Component& c) { c.onTriggerExit(second); });
            if (r.pair.secondTold) tell(second, [&](Component& c) { c.onTriggerExit(first); });
            continue;
        }
        // A side that left during this step has had its exit; nothing more for this pair.
        auto stands = [&] { return first.leaves_ == r.firstLeaves && second.leaves_ == r.secondLeaves; };
        if (!stands()) continue;
        if (r.kind == Kind::Enter) {
            // Marked before the handlers run: one of them may end the pair, which owes this side its exit.
            if (std::size_t k = findContact(&first, &second); k < contacts_.size()) contacts_[k].firstTold = true;
            tell(first, [&](Component& c) { c.onTriggerEnter(second); });
            if (!stands()) continue;
            if (std::size_t k = findContact(&first, &second); k < contacts_.size()) contacts_[k].secondTold = true;
            tell(second, [&](Component& c) { c.onTriggerEnter(first); });
        } else {
            tell(first, [&](Component& c) { c.onTriggerStay(second); });
            if (stands()) tell(second, [&](Component& c) { c.onTriggerStay(first); });
        }
    }
}

void PhysicsWorld::exitPointer() {
    Collider* left = pointerOver_.get();
    pointerOver_.reset();
    if (left) tell(*left, [](Component& c) { c.onPointerExit(); });
}

void PhysicsWorld::updatePointer() {
    Collider* under = nullptr;
    if (const Camera* camera = Camera::main(engine_)) {
        RaycastHit hit;
        const Ray ray = camera->screenPointToRay(Input::mousePosition());
        const float length = std::max(0.0f, camera->farClipPlane - camera->nearClipPlane);
        if (raycast(ray, hit, length)) under = hit.collider;
    }
    if (under != pointerOver_.get()) {
        exitPointer();
        if (under && under->live()) {
            pointerOver_ = under;
            tell(*under, [](Component& c) { c.onPointerEnter(); });
        }
    }
    // An enter handler may have switched it off (which told it its exit).
    if (Collider* c = pointerOver_.get(); c && c->live()) tell(*c, [](Component& comp) { comp.onPointerOver(); });
}

void PhysicsWorld::add(ParticleSystem& system) {
    if (std::find(particles_.begin(), particles_.end(), &system) == particles_.end()) particles_.push_back(&system);
}

void PhysicsWorld::remove(ParticleSystem& system) { std::erase(particles_, &system); }

void PhysicsWorld::advanceParticles(float deltaSeconds) {
    for (ParticleSystem* p : particles_)
        if (p->isActiveAndEnabled()) p->advance(deltaSeconds);
}

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    Engine* engine = Engine::current();
    return engine && engine->physics().raycast(ray, hit, maxDistance, layerMask);
}

} // namespace tressel
