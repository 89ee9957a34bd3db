/*
 * Plays the named states of a controller on a game object: it moves time through the current clip,
 * sends the clip's timed events, takes transitions and writes curve values to transforms and
 * components. advanceAll drives the animators of one engine from a shared registry, which awake
 * joins and onDestroy or the destructor leaves. Within a frame the fade and clock move first, then
 * events go out, then a transition may be taken, and the curves come last. Event handlers can hide
 * or destroy the object, so advance checks for that between these steps.
 */
#include "platform/Animator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace tressel {

// Keys must be in time order. Between keys the value is interpolated: with 0 at time 0 and 10 at
// time 2, time 0.5 gives 2.5. Outside the keys the first or last value holds, and the negated test
// also sends a NaN time to the first.
float AnimationClip::Curve::evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (!(t > keys.front().time)) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

AnimatorController& AnimatorController::state(std::string name, float length, bool loop,
                                              std::vector<AnimationClip::Event> events,
                                              std::vector<AnimationClip::Curve> curves) {
    StateDef s;
    s.name = name;
    s.clip.name = name;
    s.clip.length = length;
    s.clip.loop = loop;
    s.clip.events = std::move(events);
    s.clip.curves = std::move(curves);
    // The first state added becomes the default, so the order in which a controller is built
    // matters.
    if (defaultState.empty()) defaultState = name;
    states.push_back(std::move(s));
    return *this;
}

AnimatorController& AnimatorController::transition(std::string from, std::string to,
                                                   std::vector<Condition> conditions, bool hasExitTime,
                                                   float duration) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions), hasExitTime, duration});
    return *this;
}

AnimatorController& AnimatorController::toggle(std::string rest, float restLength, std::string active,
                                               float activeLength, bool activeLoops, const std::string& parameter) {
    state(rest, restLength, true);
    state(active, activeLength, activeLoops);
    transition(rest, active, {{Condition::Kind::BoolTrue, parameter, 0}});
    return transition(std::move(active), std::move(rest), {{Condition::Kind::BoolFalse, parameter, 0}});
}

const AnimatorController::StateDef* AnimatorController::find(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
// Every animator set up and not yet torn down. While advanceAll walks the list, one that leaves
// only clears its entry (the walk goes by index); the holes are closed after the walk.
struct Registry {
    // Plain pointers that own nothing, so an animator has to leave before its memory goes.
    std::vector<Animator*> all;
    // A count rather than a flag: if an event starts another walk, only the outermost one closes
    // the holes.
    int walking = 0;
    bool holes = false;
};
Registry& registry() {
    static Registry r;
    return r;
}
// Runs both at teardown and on freeing; the second call finds no entry and changes nothing.
void unregister(Animator* a) {
    Registry& r = registry();
    if (r.walking == 0) {
        std::erase(r.all, a);
        return;
    }
    for (Animator*& entry : r.all)
        if (entry == a) {
            entry = nullptr;
            r.holes = true;
        }
}
// Enough to see the last few states of a figure; a long run must not keep every one.
constexpr std::size_t kHistoryKept = 32;
} // namespace

void Animator::awake() { registry().all.push_back(this); }

void Animator::onDestroy() { unregister(this); }

// Also on freeing, for an animator that never had a teardown.
Animator::~Animator() { unregister(this); }

void Animator::onEnable() {
    // Shown again: the controller starts over from its default state, as the engine does.
    if (controller && current_.empty()) enter(controller->defaultState);
}

// A parameter that was never set reads as false, so a BoolFalse condition on it holds from the
// start.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

float Animator::animatedFloat(const std::string& name) const {
    auto it = animatedFloats_.find(name);
    return it == animatedFloats_.end() ? 0.0f : it->second;
}

const AnimatorController::StateDef* Animator::lookup(DefCache& c, const std::string& name) const {
    if (!controller) return nullptr;
    // The cached pointer leads into the controller's state list, so it is looked up again when the
    // controller, the list's storage or its size changes. The name is not compared: whoever
    // changes the name must clear valid, as enter does.
    if (!c.valid || c.of != controller || c.at != controller->states.data() || c.count != controller->states.size())
        c = {true, controller, controller->states.data(), controller->states.size(), controller->find(name)};
    return c.def;
}

float Animator::currentClipLength() const {
    const auto* s = currentDef();
    return s ? s->clip.length : 0.0f;
}

// A zero, negative, NaN or infinite speed counts as 0, which holds the animation still.
float Animator::effectiveSpeed() const { return speed > 0 && std::isfinite(speed) ? speed : 0.0f; }

void Animator::Play(const std::string& stateName) {
    if (!controller || !controller->find(stateName)) return;
    // A direct jump also ends a running fade, or the old state would go on blending in.
    setFadeFrom({});
    enter(stateName);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    if (!controller || !controller->find(stateName)) return;
    if (!(seconds > 0) || current_.empty()) {
        Play(stateName);
        return;
    }
    // The outgoing state and its time are saved before enter overwrites both. A fade begun during
    // another starts from the state current now and drops the older one.
    setFadeFrom(current_);
    fadeFromTime_ = time_;
    fadeElapsed_ = 0;
    fadeDuration_ = seconds;
    enter(stateName);
}

void Animator::enter(const std::string& state) {
    current_ = state;
    currentDef_.valid = false;
    time_ = 0;
    if (history_.size() >= kHistoryKept) history_.erase(history_.begin());
    history_.push_back(state);
    // An event at time 0 fires on entry.
    if (const auto* s = currentDef())
        for (const auto& e : s->clip.events)
            if (e.time <= 0) send(e.function);
}

bool Animator::holds(const AnimatorController::Condition& c) const {
    using K = AnimatorController::Condition::Kind;
    switch (c.kind) {
    case K::BoolTrue: return GetBool(c.parameter);
    case K::BoolFalse: return !GetBool(c.parameter);
    case K::Trigger: return triggers_.count(c.parameter) != 0;
    case K::IntEquals: return GetInteger(c.parameter) == c.value;
    case K::FloatGreater: return GetFloat(c.parameter) > c.threshold;
    case K::FloatLess: return GetFloat(c.parameter) < c.threshold;
    }
    return false;
}

void Animator::send(const std::string& function) {
    // Counted before the handlers run; advance compares this number to learn whether its costlier
    // liveness check is needed.
    ++sent_;
    gameObject()->sendAnimationEvent(function);
}

void Animator::fire(const AnimationClip& clip, float from, float to) {
    for (const auto& e : clip.events) {
        // The start is excluded and the end included, so an event on a frame boundary fires in one
        // frame and not again in the next.
        if (e.time > from && e.time <= to) {
            send(e.function);
            if (destroyed()) return;
        }
    }
}

void Animator::advance(float frameSeconds) {
    if (!controller || destroyed() || !isActiveAndEnabled()) return;
    // Only an event's handlers can hide or destroy the object while it advances: with none sent,
    // it is as live as it was.
    const std::uint64_t sentBefore = sent_;
    const auto gone = [&] { return sent_ != sentBefore && (destroyed() || !isActiveAndEnabled()); };
    if (current_.empty()) enter(controller->defaultState);
    const auto* s = currentDef();
    if (!s) return;
    const float dt = frameSeconds * effectiveSpeed();
    // Without time passing, no event, fade step or transition happens, but the curves still hold
    // the pose.
    if (!(dt > 0)) {
        applyCurves();
        return;
    }
    if (!fadeFrom_.empty()) {
        fadeFromTime_ += dt;
        fadeElapsed_ += dt;
        // Frame times summed as floats fall a hair short of a fade's whole length.
        if (fadeElapsed_ >= fadeDuration_ - 1e-5f) setFadeFrom({});
    }

    const float before = time_;
    time_ += dt;
    const float len = s->clip.length > 0 ? s->clip.length : 0.0f;
    // A wrap is fired in two parts. With length 1.0, time 0.9 and a step of 0.2, events in 0.9 to
    // 1.0 go first, time becomes 0.1, then events up to 0.1 follow.
    if (s->clip.loop && len > 0 && time_ > len) {
        fire(s->clip, before, len);
        if (destroyed()) return;
        time_ -= len;
        fire(s->clip, 0.0f, time_);
    } else {
        // Time runs on past the end of a clip that does not loop, but events are capped at its
        // length, so the final ones are not repeated.
        fire(s->clip, before, std::min(time_, len > 0 ? len : time_));
    }
    if (gone()) return;

    // At most one transition per frame, the first that holds in the controller's order.
    for (const auto& t : controller->transitions) {
        // An empty from matches whatever state is current, except that it does not re-enter its
        // own target. Without that exception a condition that stays true would restart the state
        // every frame.
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.from.empty() || t.to != current_) {
            if (t.hasExitTime && time_ < len) continue;
            // An empty condition list counts as holding, so such a transition is taken at once, or
            // at the clip's end when it has an exit time.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return holds(c); }))
                continue;
            // Triggers are used up only by the transition taken, and before the new state is
            // entered, so one set again by an entry event survives.
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorController::Condition::Kind::Trigger) triggers_.erase(c.parameter);
            if (t.duration > 0)
                CrossFade(t.to, t.duration);
            else
                Play(t.to);
            break;
        }
    }
    // Entering the new state may have sent its time 0 events, so the object is checked once more.
    if (gone()) return;
    applyCurves();
}

namespace {
// A clip's time for its curves: a looping clip wraps, a finished one holds its end.
float clipTime(const AnimationClip& clip, float t) {
    // The fading state's time is not wrapped by advance, so it is wrapped here: time 5 in a loop
    // of length 2 reads the curves at 1.
    if (clip.loop && clip.length > 0 && t > clip.length) return std::fmod(t, clip.length);
    return t;
}

using Property = AnimationClip::Curve::Property;

void writeTransform(GameObject& o, Property p, float v) {
    // A curve drives a single axis, so the present values are read first and the other axes are
    // written back unchanged.
    Vec3 pos = o.localPosition(), sc = o.localScale();
    switch (p) {
    case Property::PositionX: pos.x = v; break;
    case Property::PositionY: pos.y = v; break;
    case Property::PositionZ: pos.z = v; break;
    case Property::ScaleX: sc.x = v; break;
    case Property::ScaleY: sc.y = v; break;
    case Property::ScaleZ: sc.z = v; break;
    case Property::RotationX:
    case Property::RotationY:
    case Property::RotationZ: {
        Vec3 rot = o.localEulerAngles();
        (p == Property::RotationX ? rot.x : p == Property::RotationY ? rot.y : rot.z) = v;
        o.setLocalEulerAngles(rot);
        return;
    }
    case Property::Float: return;
    }
    o.setLocalPosition(pos);
    o.setLocalScale(sc);
}
} // namespace

void Animator::applyCurves() {
    const auto* s = currentDef();
    if (!s || (s->clip.curves.empty() && fadeFrom_.empty())) return;
    const auto* from = fadeFrom_.empty() ? nullptr : fadeFromDef();
    // The weight of the new state grows from 0 to 1 over the fade. At 0.1 of 0.4 seconds it is
    // 0.25, so an old value of 0 and a new one of 8 give 2.
    const float w = from && fadeDuration_ > 0 ? clamp01(fadeElapsed_ / fadeDuration_) : 1.0f;
    const auto same = [](const AnimationClip::Curve& a, const AnimationClip::Curve& b) {
        return a.path == b.path && a.property == b.property && a.name == b.name;
    };
    const auto drive = [this](const AnimationClip::Curve& c, float value) {
        // An empty path means the animator's own object; a curve whose path finds nothing is
        // skipped.
        GameObject* target = c.path.empty() ? gameObject() : gameObject()->find(c.path);
        if (!target) return;
        if (c.property != Property::Float) {
            writeTransform(*target, c.property, value);
            return;
        }
        // Stored before the components are told, so a component asking animatedFloat in its
        // handler gets the new value.
        animatedFloats_[c.name] = value;
        for (const auto& comp : target->components())
            if (!comp->destroyed()) comp->onAnimatedFloat(c.name, value);
    };
    const float now = clipTime(s->clip, time_);
    for (const auto& c : s->clip.curves) {
        float v = c.evaluate(now);
        if (from && w < 1)
            for (const auto& o : from->clip.curves)
                if (same(o, c)) {
                    v = lerp(o.evaluate(clipTime(from->clip, fadeFromTime_)), v, w);
                    break;
                }
        drive(c, v);
    }
    // What only the old state drives keeps following it until the fade is over.
    if (from && w < 1)
        for (const auto& o : from->clip.curves)
            if (std::none_of(s->clip.curves.begin(), s->clip.curves.end(), [&](const auto& c) { return same(o, c); }))
                drive(o, o.evaluate(clipTime(from->clip, fadeFromTime_)));
}

void Animator::advanceAll(const Engine& engine, float dt) {
    // Events may make or destroy animated objects: the ones made now wait for the next frame,
    // the ones that leave are skipped.
    Registry& r = registry();
    ++r.walking;
    // The count is taken before the walk, so animators appended by event handlers lie beyond it.
    // Indexing also stays valid if the list has to grow.
    const std::size_t count = r.all.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = r.all[i];
        // Most animators of a scene sit on hidden screens: the flag turns them away before their
        // object is looked at.
        if (a && a->isLive() && a->gameObject() && &a->gameObject()->engine() == &engine) a->advance(dt);
    }
    if (--r.walking == 0 && r.holes) {
        r.holes = false;
        std::erase(r.all, nullptr);
    }
}

} // namespace tressel
