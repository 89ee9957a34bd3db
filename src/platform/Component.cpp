/*
 * Turns changes of a component's enabled flag into live-state changes, and hands its delayed calls
 * and sequences to the engine's scheduler. Each is registered with the component as owner, which
 * is how teardown cancels them together. The scheduler is reached through gameObject_ unchecked,
 * so these calls work only once the engine has attached the component, not in its constructor.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace tressel {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed()) return;
    enabled_ = enabled;
    Engine::structureChanged();
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        // Before awake() has run, becameShown() does nothing; awakeComponent() reads the flag
        // afterwards and shows the component then.
        gameObject_->engine().becameShown(this);
    } else if (live_) {
        // Taken off the pass lists first, so isLive() already reads false inside onDisable().
        // Unlike becameHidden(), this path leaves the component's sequences running.
        gameObject_->engine().leaveLive(this);
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed();
}

std::uint64_t Component::invoke(float delaySeconds, std::function<void()> fn) {
    return gameObject_->engine().scheduler().schedule(this, Clock::toTicks(delaySeconds), 0, false, std::move(fn));
}

std::uint64_t Component::invokeRealtime(float delaySeconds, std::function<void()> fn) {
    return gameObject_->engine().scheduler().schedule(this, Clock::toTicks(delaySeconds), 0, true, std::move(fn));
}

std::uint64_t Component::invokeRepeating(float delaySeconds, float periodSeconds, std::function<void()> fn) {
    // A period shorter than a tick would mean "every frame"; keep it at least one tick.
    const std::int64_t period = std::max<std::int64_t>(1, Clock::toTicks(periodSeconds));
    return gameObject_->engine().scheduler().schedule(this, Clock::toTicks(delaySeconds), period, false, std::move(fn));
}

void Component::cancelInvoke(std::uint64_t callId) { gameObject_->engine().scheduler().cancel(callId); }
void Component::cancelInvokes() { gameObject_->engine().scheduler().cancelOwnedBy(this); }
bool Component::isInvoking() const { return gameObject_->engine().scheduler().hasCallsOwnedBy(this); }

SequenceBuilder Component::sequence() { return SequenceBuilder(gameObject_->engine().scheduler(), this); }
void Component::stopSequences() { gameObject_->engine().scheduler().stopSequencesOwnedBy(this); }

} // namespace tressel
