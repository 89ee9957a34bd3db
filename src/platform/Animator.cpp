#include "platform/Animator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

#include <algorithm>

namespace tressel {

AnimatorController& AnimatorController::state(std::string name, float length, bool loop,
                                              std::vector<AnimationClip::Event> events) {
    StateDef s;
    s.name = name;
    s.clip.name = name;
    s.clip.length = length;
    s.clip.loop = loop;
    s.clip.events = std::move(events);
    if (defaultState.empty()) defaultState = name;
    states.push_back(std::move(s));
    return *this;
}

AnimatorController& AnimatorController::transition(std::string from, std::string to,
                                                   std::vector<Condition> conditions, bool hasExitTime) {
    transitions.push_back({std::move(from), std::move(to), std::move(conditions), hasExitTime});
    return *this;
}

const AnimatorController::StateDef* AnimatorController::find(const std::string& name) const {
    for (const auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
std::vector<Animator*>& registry() {
    static std::vector<Animator*> r;
    return r;
}
} // namespace

void Animator::awake() { registry().push_back(this); }

void Animator::onDestroy() { std::erase(registry(), this); }

// Also on freeing, for an animator that never had a teardown.
Animator::~Animator() { std::erase(registry(), this); }

void Animator::onEnable() {
    // Shown again: the controller starts over from its default state, as the engine does.
    if (controller && current_.empty()) enter(controller->defaultState);
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

void Animator::Play(const std::string& stateName) {
    if (controller && controller->find(stateName)) enter(stateName);
}

void Animator::enter(const std::string& state) {
    current_ = state;
    time_ = 0;
    history_.push_back(state);
    // An event at time 0 fires on entry.
    if (const auto* s = controller ? controller->find(state) : nullptr)
        for (const auto& e : s->clip.events)
            if (e.time <= 0) gameObject()->sendAnimationEvent(e.function);
}

bool Animator::holds(const AnimatorController::Condition& c) const {
    using K = AnimatorController::Condition::Kind;
    switch (c.kind) {
    case K::BoolTrue: return GetBool(c.parameter);
    case K::BoolFalse: return !GetBool(c.parameter);
    case K::Trigger: return triggers_.count(c.parameter) != 0;
    case K::IntEquals: return GetInteger(c.parameter) == c.value;
    }
    return false;
}

void Animator::fire(const AnimationClip& clip, float from, float to) {
    for (const auto& e : clip.events) {
        if (e.time > from && e.time <= to) {
            gameObject()->sendAnimationEvent(e.function);
            if (destroyed()) return;
        }
    }
}

void Animator::advance(float dt) {
    if (!controller || destroyed() || !isActiveAndEnabled()) return;
    if (current_.empty()) enter(controller->defaultState);
    const auto* s = controller->find(current_);
    if (!s) return;

    const float before = time_;
    time_ += dt;
    const float len = s->clip.length > 0 ? s->clip.length : 0.0f;
    if (s->clip.loop && len > 0 && time_ > len) {
        fire(s->clip, before, len);
        if (destroyed()) return;
        time_ -= len;
        fire(s->clip, 0.0f, time_);
    } else {
        fire(s->clip, before, std::min(time_, len > 0 ? len : time_));
    }
    if (destroyed() || !isActiveAndEnabled()) return;

    // At most one transition per frame, the first that holds in the controller's order.
    for (const auto& t : controller->transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!t.from.empty() || t.to != current_) {
            if (t.hasExitTime && time_ < len) continue;
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return holds(c); }))
                continue;
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorController::Condition::Kind::Trigger) triggers_.erase(c.parameter);
            enter(t.to);
            break;
        }
    }
}

void Animator::advanceAll(const Engine& engine, float dt) {
    // A copy: events may create or destroy animated objects.
    const std::vector<Animator*> all = registry();
    for (Animator* a : all)
        if (std::find(registry().begin(), registry().end(), a) != registry().end() && a->gameObject() &&
            &a->gameObject()->engine() == &engine)
            a->advance(dt);
}

} // namespace tressel
