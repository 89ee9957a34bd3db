#pragma once

#include "platform/Component.h"
#include "platform/Resources.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tressel {

class Engine;

// A clip: a length in seconds, events at given times and curves. An event calls the named
// operation on every component of the animated object that answers to it
// (Component::onAnimationEvent). A curve drives one value of the animated object or of an object
// below it along keys: a local position, rotation (Euler degrees) or scale component, or a named
// float (kept by the animator and offered to the target's components, Component::onAnimatedFloat).
struct AnimationClip : Resource {
    struct Event {
        float time = 0;
        std::string function;
    };
    struct Key {
        float time = 0;
        float value = 0;
    };
    struct Curve {
        enum class Property { PositionX, PositionY, PositionZ, RotationX, RotationY, RotationZ, ScaleX, ScaleY, ScaleZ, Float };
        std::string path; // below the animated object, "a/b"; empty: the object itself
        Property property = Property::PositionX;
        std::string name; // of a Float curve
        std::vector<Key> keys; // by time; straight lines between keys, held before the first and after the last
        float evaluate(float time) const;
    };
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Event> events;
    std::vector<Curve> curves;
};

// The state graph an animator plays: states by name, each with a clip, and transitions taken
// when their parameter conditions hold (and, with exit time, once the clip has played through).
struct AnimatorController {
    struct Condition {
        enum class Kind { BoolTrue, BoolFalse, Trigger, IntEquals, FloatGreater, FloatLess };
        Kind kind = Kind::BoolTrue;
        std::string parameter;
        int value = 0;
        float threshold = 0;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float duration = 0; // seconds of cross-fade into the new state; 0 cuts
    };
    struct StateDef {
        std::string name;
        AnimationClip clip;
    };
    std::string defaultState;
    std::vector<StateDef> states;
    std::vector<Transition> transitions;

    AnimatorController& state(std::string name, float length, bool loop = false,
                              std::vector<AnimationClip::Event> events = {},
                              std::vector<AnimationClip::Curve> curves = {});
    AnimatorController& transition(std::string from, std::string to, std::vector<Condition> conditions,
                                   bool hasExitTime = false, float duration = 0);
    const StateDef* find(const std::string& name) const;

    // Two states joined by a bool parameter: `rest` (looping, and the default when it comes
    // first) while it is false, `active` while it is true.
    AnimatorController& toggle(std::string rest, float restLength, std::string active, float activeLength,
                               bool activeLoops, const std::string& parameter);
};

// Plays an AnimatorController with named bool, trigger, int and float parameters. Advanced with
// game time times its speed once per frame after delayed calls, sequences and tweens, while its
// object is shown: first the clip's events fire and a transition may be taken, then the curves of
// the state (blended during a cross-fade) are applied. Hiding the object rewinds it: shown again,
// it starts from the default state (parameters and speed are kept), unless keepStateOnDisable
// is set, in which case it carries on from the state and time it had.
//
// Speed 0 freezes it: no time passes, no event fires and no transition is taken, but the pose of
// the current time is still applied (a state asked for by Play shows its first pose).
// A cross-fade makes the new state current at once (its events fire, its time runs from 0) while
// the old state's clip keeps playing without events; for the fade's time every value both clips
// drive is blended from the old clip's value to the new one's, and when it ends only the new
// state's curves apply.
class Animator : public Component {
public:
    const AnimatorController* controller = nullptr;
    // 1 plays at game speed; 0 freezes; a negative value or one that is not a number counts as 0.
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;
    // Jumps to the named state from its start.
    void Play(const std::string& stateName);
    // Blends into the named state over the given seconds (0 or less: Play). Unknown states are ignored.
    void CrossFade(const std::string& stateName, float seconds);

    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    // The length of the current state's clip; 0 when there is none.
    float currentClipLength() const;
    bool isInTransition() const { return !fadeFrom_.empty(); }
    // The last value a Float curve gave the named property (on any target); 0 before any.
    float animatedFloat(const std::string& name) const;
    // The states entered most recently (the last 32), in order (for tests and diagnostics).
    const std::vector<std::string>& history() const { return history_; }

    void advance(float deltaSeconds);
    ~Animator() override;

    // Advances every live animator of the engine; the engine calls this once per frame.
    static void advanceAll(const Engine& engine, float deltaSeconds);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override {
        if (keepStateOnDisable) return;
        current_.clear();
        fadeFrom_.clear();
        currentDef_.valid = false;
        fadeFromDef_.valid = false;
    }
    void onDestroy() override;

private:
    bool holds(const AnimatorController::Condition& c) const;
    void enter(const std::string& state);
    void fire(const AnimationClip& clip, float from, float to);
    void send(const std::string& function);
    void applyCurves();
    float effectiveSpeed() const;
    // A state's definition, found by name once each time the name changes rather than twice a
    // frame; another controller, or states added to it, are searched again.
    struct DefCache {
        bool valid = false;
        const AnimatorController* of = nullptr;
        const void* at = nullptr;
        std::size_t count = 0;
        const AnimatorController::StateDef* def = nullptr;
    };
    const AnimatorController::StateDef* lookup(DefCache& cache, const std::string& name) const;
    const AnimatorController::StateDef* currentDef() const { return lookup(currentDef_, current_); }
    const AnimatorController::StateDef* fadeFromDef() const { return lookup(fadeFromDef_, fadeFrom_); }
    void setFadeFrom(const std::string& state) {
        fadeFrom_ = state;
        fadeFromDef_.valid = false;
    }

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, float> animatedFloats_;
    std::string current_;
    float time_ = 0;
    // A cross-fade in progress: the state faded from and its clip time, and the fade's clock.
    std::string fadeFrom_;
    float fadeFromTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    std::vector<std::string> history_;
    std::uint64_t sent_ = 0; // animation events sent so far
    mutable DefCache currentDef_;
    mutable DefCache fadeFromDef_;
};

} // namespace tressel
