#pragma once

#include "platform/Component.h"
#include "platform/Resources.h"

#include <map>
#include <string>
#include <vector>

namespace tressel {

class Engine;

// A clip: a length in seconds and events at given times. An event calls the named operation
// on every component of the animated object that answers to it (Component::onAnimationEvent).
struct AnimationClip : Resource {
    struct Event {
        float time = 0;
        std::string function;
    };
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<Event> events;
};

// The state graph an animator plays: states by name, each with a clip, and transitions taken
// when their parameter conditions hold (and, with exit time, once the clip has played through).
struct AnimatorController {
    struct Condition {
        enum class Kind { BoolTrue, BoolFalse, Trigger, IntEquals };
        Kind kind = Kind::BoolTrue;
        std::string parameter;
        int value = 0;
    };
    struct Transition {
        std::string from; // empty: from any state
        std::string to;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
    };
    struct StateDef {
        std::string name;
        AnimationClip clip;
    };
    std::string defaultState;
    std::vector<StateDef> states;
    std::vector<Transition> transitions;

    AnimatorController& state(std::string name, float length, bool loop = false,
                              std::vector<AnimationClip::Event> events = {});
    AnimatorController& transition(std::string from, std::string to, std::vector<Condition> conditions,
                                   bool hasExitTime = false);
    const StateDef* find(const std::string& name) const;
};

// Plays an AnimatorController with named bool, trigger and int parameters. Advanced with game
// time once per frame after delayed calls and sequences, while its object is shown. Hiding the
// object rewinds it: shown again, it starts from the default state (parameters are kept).
class Animator : public Component {
public:
    const AnimatorController* controller = nullptr;

    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetInteger(const std::string& name, int value) { ints_[name] = value; }
    int GetInteger(const std::string& name) const;
    // Jumps to the named state from its start.
    void Play(const std::string& stateName);

    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    // Every state entered so far, in order (for tests and diagnostics).
    const std::vector<std::string>& history() const { return history_; }

    void advance(float deltaSeconds);
    ~Animator() override;

    // Advances every live animator of the engine; the engine calls this once per frame.
    static void advanceAll(const Engine& engine, float deltaSeconds);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override { current_.clear(); }
    void onDestroy() override;

private:
    bool holds(const AnimatorController::Condition& c) const;
    void enter(const std::string& state);
    void fire(const AnimationClip& clip, float from, float to);

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::string current_;
    float time_ = 0;
    std::vector<std::string> history_;
};

} // namespace tressel
