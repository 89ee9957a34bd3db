#pragma once

#include "platform/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tressel {

class Component;
class Scheduler;

// Builds a timed sequence as a chain of steps; start() runs it at once up to its first wait.
//   owner->sequence().then(a).wait(0.5f).then(b).waitFrames(1).then(c).start();
class SequenceBuilder {
public:
    SequenceBuilder(Scheduler& scheduler, Component* owner);

    SequenceBuilder& then(std::function<void()> step);
    SequenceBuilder& wait(float seconds);
    SequenceBuilder& waitRealtime(float seconds);
    SequenceBuilder& waitFrames(int frames);
    SequenceBuilder& waitUntil(std::function<bool()> condition);
    // Runs step now and then once a frame for as long as it returns true.
    SequenceBuilder& whileTrue(std::function<bool()> step);

    // Returns the sequence's id (for stopping it); 0 when the owner is already gone.
    std::uint64_t start();

    struct Step {
        enum class Kind { Call, WaitGame, WaitReal, WaitFrames, WaitUntil, Loop };
        Kind kind;
        std::function<void()> call;
        std::function<bool()> condition;
        std::int64_t ticks = 0;
        int frames = 0;
    };

private:
    Scheduler* scheduler_;
    // A builder kept past its owner's end starts nothing.
    Ref<Component> owner_;
    std::vector<Step> steps_;
};

// Delayed calls and timed sequences, both owned by a component.
// A delayed call survives its owner being hidden and dies with it; a sequence stops when its
// owner is hidden or destroyed. Calls due in the same frame run in the order they were scheduled.
class Scheduler {
public:
    std::uint64_t schedule(Component* owner, std::int64_t delayTicks, std::int64_t periodTicks, bool realtime,
                           std::function<void()> fn);
    void cancel(std::uint64_t callId);
    void cancelOwnedBy(const Component* owner);
    bool hasCallsOwnedBy(const Component* owner) const;

    std::uint64_t startSequence(Component* owner, std::vector<SequenceBuilder::Step> steps);
    void stopSequence(std::uint64_t sequenceId);
    void stopSequencesOwnedBy(const Component* owner);
    bool isRunning(std::uint64_t sequenceId) const;
    std::size_t runningSequences() const;

    // Runs what is due: first delayed calls, then sequence steps.
    void tick(std::int64_t frame, std::int64_t gameTicks, std::int64_t realTicks);

    void clear();

    // Set by the engine so that new waits know when they began.
    void setNow(std::int64_t frame, std::int64_t gameTicks, std::int64_t realTicks) {
        frame_ = frame;
        gameTicks_ = gameTicks;
        realTicks_ = realTicks;
    }

private:
    struct Call {
        std::uint64_t id;
        ObjectId owner;
        std::int64_t due;
        std::int64_t period; // 0 = once
        bool realtime;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct Sequence {
        std::uint64_t id;
        ObjectId owner;
        std::vector<SequenceBuilder::Step> steps;
        std::size_t cursor = 0;
        std::int64_t waitFrame = 0;
        std::int64_t waitGame = 0;
        std::int64_t waitReal = 0;
        bool stopped = false;
    };
    // Runs steps from the cursor until a wait that is not over yet, or the end.
    void advance(Sequence& s, bool resuming);
    bool waitOver(const Sequence& s) const;
    Sequence* findSequence(std::uint64_t id);
    void compact();

    std::vector<Call> calls_;
    std::vector<std::unique_ptr<Sequence>> sequences_; // stable addresses: steps start new sequences
    std::uint64_t nextId_ = 0;
    std::int64_t frame_ = 0, gameTicks_ = 0, realTicks_ = 0;
    int depth_ = 0;
    std::vector<std::uint64_t> spareDue_;
};

} // namespace tressel
