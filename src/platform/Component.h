#pragma once

#include "platform/Event.h"
#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tressel {

class Collider;
class GameObject;
class Engine;
class SequenceBuilder;
class UiElement;

// A behaviour attached to a scene object. Life cycle, driven by the engine:
//   awake()        once, at creation (for content, after the whole tree has been built and wired);
//   onEnable()     each time the component becomes live (enabled and its object effectively shown),
//                  including right after awake() when it is live at creation;
//   start()        once, before its first update, on the first frame it is live;
//   fixedUpdate()  once per 0.02 s of game time while live (zero, one or several per frame);
//   update()       once per frame while live;
//   lateUpdate()   once per frame while live, after delayed calls, sequences, tweens and animation;
//   onDisable()    each time it stops being live, and before onDestroy() if it was live;
//   onDestroy()    once, at destruction; its subscriptions, delayed calls, sequences and tweens go with it.
// Going to the background: onApplicationFocus(false) then onApplicationPause(true); coming back:
// onApplicationPause(false) then onApplicationFocus(true).
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object effectively shown.
    bool isActiveAndEnabled() const;

    template <class T>
    T* getComponent() const;

    // Subscribes for as long as this component lives.
    template <class... A, class F>
    void listen(Event<A...>& event, F&& handler) {
        subscriptions_.add(event.add(std::forward<F>(handler)));
    }
    void dropSubscriptions() { subscriptions_.clear(); }

    // Delayed calls owned by this component: they still run while it is hidden and are cancelled
    // when it is destroyed. Delays are in seconds of game time unless marked real time.
    std::uint64_t invoke(float delaySeconds, std::function<void()> fn);
    std::uint64_t invokeRealtime(float delaySeconds, std::function<void()> fn);
    std::uint64_t invokeRepeating(float delaySeconds, float periodSeconds, std::function<void()> fn);
    void cancelInvoke(std::uint64_t callId);
    void cancelInvokes();
    bool isInvoking() const;

    // A timed sequence owned by this component; it stops when the object is hidden or destroyed.
    SequenceBuilder sequence();
    void stopSequences();

    // The user-interface element this component is, if it is one: the pointer's hit test asks
    // this rather than casting every component of the scene.
    virtual UiElement* asUiElement() { return nullptr; }

    // An animation event naming an operation; true when this component has that operation.
    virtual bool onAnimationEvent(const std::string& function) {
        (void)function;
        return false;
    }
    // A value an animation curve drives on this component's object; true when it takes it.
    virtual bool onAnimatedFloat(const std::string& property, float value) {
        (void)property;
        (void)value;
        return false;
    }

    // Trigger contacts of a collider on this object with another object's collider, and the
    // pointer over a collider on this object (see PhysicsWorld for when each comes).
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onPointerEnter() {}
    virtual void onPointerOver() {}
    virtual void onPointerExit() {}

protected:
    Component() = default;
    // Live: onEnable delivered and not yet matched by onDisable. Between the engine's show and
    // hide walks this is isActiveAndEnabled() read from one flag.
    bool isLive() const { return live_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The empty defaults mark the component as having none of that callback, so the engine's
    // passes stop visiting it: most components have none of the three.
    virtual void fixedUpdate() { lacks_ |= kFixedUpdatePass; }
    virtual void update() { lacks_ |= kUpdatePass; }
    virtual void lateUpdate() { lacks_ |= kLateUpdatePass; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // The application lost (false) or regained (true) focus; went to the background (true) or
    // came back from it (false). Delivered outside frames to every live component, in creation order.
    virtual void onApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void onApplicationPause(bool paused) { (void)paused; }

private:
    friend class Engine;
    friend class GameObject;

    // The engine's passes, one bit each: the component is in that pass's list (in_), or was found
    // to have no callback for it (lacks_).
    static constexpr std::uint8_t kFixedUpdatePass = 1;
    static constexpr std::uint8_t kUpdatePass = 2;
    static constexpr std::uint8_t kLateUpdatePass = 4;
    static constexpr std::uint8_t kStartPass = 8;

    GameObject* gameObject_ = nullptr;
    std::uint64_t order_ = 0; // creation order, for the engine's passes
    std::uint8_t in_ = 0;
    std::uint8_t lacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // onEnable delivered and not yet matched by onDisable
    Subscriptions subscriptions_;
};

} // namespace tressel

#include "platform/GameObject.h"

namespace tressel {
template <class T>
T* Component::getComponent() const {
    return gameObject_ ? gameObject_->getComponent<T>() : nullptr;
}
} // namespace tressel
