/*
 * Runs values from a start to an end over game time, keeping the tweens in one flat list. Each
 * starter wraps its two end points in a closure that takes a fraction from 0 to 1, and add stores
 * that closure with a start tick and a duration. Once per frame advance turns elapsed ticks into
 * an eased fraction and calls the closure. Removal has two stages: a tween is first marked dead,
 * and compact erases it only when depth_ shows that no tween callback is running.
 */
#include "platform/Tween.h"

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace tressel {

namespace {

float eased(Ease e, float t) {
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

Vec3 lerp3(Vec3 a, Vec3 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t)}; }

float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Degrees between two rotations.
float angleBetween(Quat a, Quat b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product just above 1, where acos would return NaN. For a quarter turn the dot
    // is about 0.7071, whose acos is 45 degrees, doubled to 90.
    const float d = std::min(1.0f, std::fabs(dot(a, b)));
    return 2.0f * std::acos(d) * 57.29577951f;
}

// Spherical blend along the shorter way; an exact end at t = 1.
Quat slerp(Quat a, Quat b, float t) {
    if (t >= 1) return b;
    float d = dot(a, b);
    // Negating all four components keeps the rotation but puts b on the near side of a, so the
    // blend doesn't go the long way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1 - t, wb = t;
    // Close to d = 1 the sine in the divisor nears zero, so nearly equal rotations keep the plain
    // linear weights. This also keeps a d rounded above 1 away from acos.
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    // Linear weights shorten the result, so it is scaled back to unit length.
    const float n = std::sqrt(dot(q, q));
    return n > 0 ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

} // namespace

// Returns 0 when the tween can't start; ids count up from 1, so 0 never names a tween. With
// speed-based timing a distance of 6 at speed 3 takes 2 seconds, and a speed of zero or below
// gives a zero duration, which advance lands on its next pass.
Tweens::Id Tweens::add(Component* owner, GameObject* target, float distance, TweenTiming timing, TweenOptions options,
                       std::function<void(float)> apply) {
    if (!owner || owner->destroyed() || (target && target->destroyed())) return 0;
    double seconds = 0;
    if (timing.speedBased)
        seconds = timing.value > 0 && std::isfinite(timing.value) ? static_cast<double>(distance) / timing.value : 0.0;
    else
        seconds = timing.value > 0 ? static_cast<double>(timing.value) : 0.0;
    Tween t;
    t.id = ++nextId_;
    // Ids are kept instead of pointers, so alive can look both objects up again before each step.
    t.owner = owner->id();
    t.target = target ? target->id() : ObjectId{};
    t.start = clock_.gameTicks;
    t.duration = Clock::toTicks(seconds);
    t.ease = options.ease;
    t.apply = std::move(apply);
    t.onEnd = std::move(options.onEnd);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

Tweens::Id Tweens::move(Component* owner, GameObject* target, Vec3 to, TweenTiming timing, TweenOptions options) {
    // Checked here because add takes a null target to mean a tween without one.
    if (!target) return 0;
    const Vec3 from = target->position();
    Ref<GameObject> ref(target);
    // At k = 1 the closure sets the end itself, since lerp could miss it by a rounding error. It
    // uses ref unchecked, relying on advance and kill to test alive before calling it.
    return add(owner, target, (to - from).length(), timing, std::move(options),
               [ref, from, to](float k) { ref->setPosition(k >= 1 ? to : lerp3(from, to, k)); });
}

Tweens::Id Tweens::moveLocal(Component* owner, GameObject* target, Vec3 to, TweenTiming timing, TweenOptions options) {
    if (!target) return 0;
    const Vec3 from = target->localPosition();
    Ref<GameObject> ref(target);
    return add(owner, target, (to - from).length(), timing, std::move(options),
               [ref, from, to](float k) { ref->setLocalPosition(k >= 1 ? to : lerp3(from, to, k)); });
}

Tweens::Id Tweens::rotateLocal(Component* owner, GameObject* target, Quat to, TweenTiming timing, TweenOptions options) {
    if (!target) return 0;
    const Quat from = target->localRotation();
    Ref<GameObject> ref(target);
    // The distance is an angle in degrees, so 90 degrees at speed 45 takes 2 seconds.
    return add(owner, target, angleBetween(from, to), timing, std::move(options),
               [ref, from, to](float k) { ref->setLocalRotation(slerp(from, to, k)); });
}

Tweens::Id Tweens::rotate(Component* owner, GameObject* target, Quat to, TweenTiming timing, TweenOptions options) {
    if (!target) return 0;
    const Quat from = target->rotation();
    Ref<GameObject> ref(target);
    return add(owner, target, angleBetween(from, to), timing, std::move(options),
               [ref, from, to](float k) { ref->setRotation(slerp(from, to, k)); });
}

Tweens::Id Tweens::scale(Component* owner, GameObject* target, Vec3 to, TweenTiming timing, TweenOptions options) {
    if (!target) return 0;
    const Vec3 from = target->localScale();
    Ref<GameObject> ref(target);
    return add(owner, target, (to - from).length(), timing, std::move(options),
               [ref, from, to](float k) { ref->setLocalScale(k >= 1 ? to : lerp3(from, to, k)); });
}

Tweens::Id Tweens::fade(Component* owner, float from, float to, std::function<void(float)> apply, TweenTiming timing,
                        TweenOptions options) {
    if (!apply) return 0;
    // With no target, only the owner limits the tween's life. The absolute difference lets a
    // downward fade have a duration too: 1 to 0 at speed 0.5 takes 2 seconds.
    return add(owner, nullptr, std::fabs(to - from), timing, std::move(options),
               [apply = std::move(apply), from, to](float k) { apply(k >= 1 ? to : lerp(from, to, k)); });
}

bool Tweens::alive(const Tween& t) const {
    if (t.dead || !ObjectRegistry::resolve(t.owner)) return false;
    return t.target.isNull() || ObjectRegistry::resolve(t.target) != nullptr;
}

void Tweens::kill(Id id, bool complete) {
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].id != id || tweens_[i].dead) continue;
        // If the owner or target is gone the tween is dropped without landing, even when complete
        // is asked for.
        const bool land = complete && alive(tweens_[i]);
        // Marked before the callbacks run, so a nested kill of the same id skips it and can't land
        // it twice.
        tweens_[i].dead = true;
        if (land) {
            // Moved out first: the callbacks may start or kill tweens.
            auto apply = std::move(tweens_[i].apply);
            auto onEnd = std::move(tweens_[i].onEnd);
            ++depth_;
            apply(1.0f);
            if (onEnd) onEnd();
            --depth_;
        }
        break;
    }
    compact();
}

// Neither sets end values nor runs end callbacks. From inside a tween callback it only marks the
// entries, and the outermost pass erases them.
void Tweens::killOwnedBy(const Component* owner) {
    if (!owner) return;
    for (auto& t : tweens_)
        if (t.owner == owner->id()) t.dead = true;
    compact();
}

void Tweens::killTargeting(const GameObject* target) {
    if (!target) return;
    for (auto& t : tweens_)
        if (t.target == target->id()) t.dead = true;
    compact();
}

bool Tweens::isRunning(Id id) const {
    for (const auto& t : tweens_)
        if (t.id == id) return alive(t);
    return false;
}

std::size_t Tweens::runningCount() const {
    // Dead entries can stay in the list until compact runs, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [this](const Tween& t) { return alive(t); }));
}

void Tweens::advance() {
    const std::int64_t now = clock_.gameTicks;
    // While this is raised, a compact reached from a callback erases nothing, so the indices below
    // count keep pointing at the same tweens.
    ++depth_;
    // Tweens started by a callback during this pass wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!alive(tweens_[i])) {
            tweens_[i].dead = true;
            continue;
        }
        const std::int64_t elapsed = now - tweens_[i].start;
        // Testing for a zero duration here also keeps the division below from dividing by zero.
        const bool done = tweens_[i].duration <= 0 || elapsed >= tweens_[i].duration;
        const float t = done ? 1.0f : static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(tweens_[i].duration));
        // A copy: the callback may start tweens and so move the list.
        auto apply = tweens_[i].apply;
        apply(done ? 1.0f : eased(tweens_[i].ease, std::max(0.0f, t)));
        if (!done) continue;
        tweens_[i].dead = true;
        // Moved to a local because the callback may start tweens and reallocate the list. The
        // tween is already dead, so isRunning returns false for it inside its own end callback.
        if (auto onEnd = std::move(tweens_[i].onEnd)) onEnd();
    }
    --depth_;
    compact();
}

void Tweens::compact() {
    if (depth_ > 0) return;
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

} // namespace tressel
