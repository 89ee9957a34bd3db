#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tressel {

class Component;
class GameObject;
struct Clock;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad };

// How long a tween takes: a time in seconds, or a speed (units per second; degrees per second for
// rotations) from which the time follows once, at the start. A time that is not a number or below
// zero, and a speed that is not above zero, make the tween land on its next step.
struct TweenTiming {
    static TweenTiming over(float seconds) { return {seconds, false}; }
    static TweenTiming atSpeed(float unitsPerSecond) { return {unitsPerSecond, true}; }
    float value = 0;
    bool speedBased = false;
};

struct TweenOptions {
    Ease ease = Ease::Linear;
    // Runs once the end value has been set; not for a tween that was killed.
    std::function<void()> onEnd;
};

// Tweens: a value driven from where it is to a target over game time, bound to an owner component.
// A tween dies with its owner (and with the object it moves): it never touches anything after
// either is destroyed, and its end callback does not run. It keeps running while its owner is
// hidden, as delayed calls do. Tweens advance once per frame after sequences; a tween started
// during a frame counts its time from that frame, so a 1 s tween lands exactly 1 s of game time
// later, on the same frame on every machine.
class Tweens {
public:
    using Id = std::uint64_t;

    explicit Tweens(const Clock& clock) : clock_(clock) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // World position, local position, local rotation, world rotation, local scale of target.
    Id move(Component* owner, GameObject* target, Vec3 to, TweenTiming timing, TweenOptions options = {});
    Id moveLocal(Component* owner, GameObject* target, Vec3 to, TweenTiming timing, TweenOptions options = {});
    Id rotateLocal(Component* owner, GameObject* target, Quat to, TweenTiming timing, TweenOptions options = {});
    Id rotate(Component* owner, GameObject* target, Quat to, TweenTiming timing, TweenOptions options = {});
    Id scale(Component* owner, GameObject* target, Vec3 to, TweenTiming timing, TweenOptions options = {});
    // A float from a value to a target, handed to apply at every step (a fill, an opacity, a volume).
    Id fade(Component* owner, float from, float to, std::function<void(float)> apply, TweenTiming timing,
            TweenOptions options = {});

    // Stops a tween where it is; with complete, sets its end value and runs its end callback first.
    void kill(Id id, bool complete = false);
    void killOwnedBy(const Component* owner);
    void killTargeting(const GameObject* target);
    // False once it has landed or was killed, or its owner or target is gone.
    bool isRunning(Id id) const;
    std::size_t runningCount() const;

    // Advances every tween to the clock's game time; the engine calls this once per frame.
    void advance();
    void clear() { tweens_.clear(); }

private:
    struct Tween {
        Id id = 0;
        ObjectId owner;
        ObjectId target; // null for a float fade
        std::int64_t start = 0;
        std::int64_t duration = 0;
        Ease ease = Ease::Linear;
        std::function<void(float)> apply; // gets the eased fraction 0..1
        std::function<void()> onEnd;
        bool dead = false;
    };
    Id add(Component* owner, GameObject* target, float distance, TweenTiming timing, TweenOptions options,
           std::function<void(float)> apply);
    bool alive(const Tween& t) const;
    void compact();

    const Clock& clock_;
    std::vector<Tween> tweens_;
    Id nextId_ = 0;
    int depth_ = 0;
};

} // namespace tressel
