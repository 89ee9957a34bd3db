/*
 * Runs delayed calls and step-by-step sequences against two clocks, game and real time, plus a
 * frame number. A builder collects steps and hands them to startSequence(), which runs them up to
 * the first wait; each later tick() fires due calls and then resumes the sequences. Callbacks may
 * schedule, cancel or start more work while a tick is under way, so cancelling and stopping only
 * set flags. Flagged entries are erased by compact() once no tick or sequence start is still on
 * the stack.
 */
#include "platform/Scheduler.h"

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <algorithm>

namespace tressel {

SequenceBuilder::SequenceBuilder(Scheduler& scheduler, Component* owner) : scheduler_(&scheduler), owner_(owner) {}

SequenceBuilder& SequenceBuilder::then(std::function<void()> step) {
    steps_.push_back({Step::Kind::Call, std::move(step), {}, 0, 0});
    return *this;
}
SequenceBuilder& SequenceBuilder::wait(float seconds) {
    steps_.push_back({Step::Kind::WaitGame, {}, {}, Clock::toTicks(seconds), 0});
    return *this;
}
SequenceBuilder& SequenceBuilder::waitRealtime(float seconds) {
    steps_.push_back({Step::Kind::WaitReal, {}, {}, Clock::toTicks(seconds), 0});
    return *this;
}
SequenceBuilder& SequenceBuilder::waitFrames(int frames) {
    // Counts below 1 become 1, as a wait lasts until a later frame at the earliest.
    steps_.push_back({Step::Kind::WaitFrames, {}, {}, 0, frames < 1 ? 1 : frames});
    return *this;
}
SequenceBuilder& SequenceBuilder::waitUntil(std::function<bool()> condition) {
    steps_.push_back({Step::Kind::WaitUntil, {}, std::move(condition), 0, 0});
    return *this;
}
SequenceBuilder& SequenceBuilder::whileTrue(std::function<bool()> step) {
    steps_.push_back({Step::Kind::Loop, {}, std::move(step), 0, 0});
    return *this;
}
// The steps are moved out, so the builder is empty afterwards and has to be refilled before
// another start.
std::uint64_t SequenceBuilder::start() { return scheduler_->startSequence(owner_.get(), std::move(steps_)); }

std::uint64_t Scheduler::schedule(Component* owner, std::int64_t delayTicks, std::int64_t periodTicks, bool realtime,
                                  std::function<void()> fn) {
    if (!owner || owner->destroyed() || !fn) return 0;
    const std::int64_t now = realtime ? realTicks_ : gameTicks_;
    // The due time is absolute on the chosen clock. A negative delay counts as 0 and a negative
    // period as a one-time call. Ids come from the counter that sequences use as well, so a call
    // and a sequence do not share one.
    Call c{++nextId_, owner->id(), now + std::max<std::int64_t>(0, delayTicks), std::max<std::int64_t>(0, periodTicks),
           realtime, std::move(fn)};
    calls_.push_back(std::move(c));
    return nextId_;
}

void Scheduler::cancel(std::uint64_t id) {
    // Marked rather than erased, because tick() may be in the middle of running this very call.
    for (auto& c : calls_)
        if (c.id == id) c.cancelled = true;
}

void Scheduler::cancelOwnedBy(const Component* owner) {
    const ObjectId oid = owner->id();
    for (auto& c : calls_)
        if (c.owner == oid) c.cancelled = true;
}

bool Scheduler::hasCallsOwnedBy(const Component* owner) const {
    const ObjectId oid = owner->id();
    for (const auto& c : calls_)
        if (c.owner == oid && !c.cancelled) return true;
    return false;
}

std::uint64_t Scheduler::startSequence(Component* owner, std::vector<SequenceBuilder::Step> steps) {
    if (!owner || owner->destroyed()) return 0;
    // A hidden owner cannot run a sequence (it would be stopped at once).
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::warning("sequence not started: its owner on '" +
                     (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) + "' is hidden");
        return 0;
    }
    auto s = std::make_unique<Sequence>();
    s->id = ++nextId_;
    s->owner = owner->id();
    s->steps = std::move(steps);
    // The pointer stays good while steps start other sequences: the vector may reallocate, but
    // each sequence has its own heap allocation.
    Sequence* raw = s.get();
    sequences_.push_back(std::move(s));
    const std::uint64_t id = raw->id;
    // Raised so that a tick made from inside a step cannot compact the list and free the sequence
    // being advanced. A sequence without waits finishes here, and its id is still returned
    // although isRunning() is already false for it.
    ++depth_;
    advance(*raw, false);
    --depth_;
    return id;
}

Scheduler::Sequence* Scheduler::findSequence(std::uint64_t id) {
    for (auto& s : sequences_)
        if (s->id == id) return s.get();
    return nullptr;
}

void Scheduler::stopSequence(std::uint64_t id) {
    if (Sequence* s = findSequence(id)) s->stopped = true;
}

void Scheduler::stopSequencesOwnedBy(const Component* owner) {
    const ObjectId oid = owner->id();
    for (auto& s : sequences_)
        if (s->owner == oid) s->stopped = true;
}

bool Scheduler::isRunning(std::uint64_t id) const {
    for (const auto& s : sequences_)
        if (s->id == id) return !s->stopped;
    return false;
}

std::size_t Scheduler::runningSequences() const {
    std::size_t n = 0;
    for (const auto& s : sequences_) n += s->stopped ? 0 : 1;
    return n;
}

bool Scheduler::waitOver(const Sequence& s) const {
    // A wait never ends in the frame it began: even a zero wait yields once.
    if (frame_ <= s.waitFrame) return false;
    const auto& st = s.steps[s.cursor];
    switch (st.kind) {
    case SequenceBuilder::Step::Kind::WaitGame: return gameTicks_ >= s.waitGame + st.ticks;
    case SequenceBuilder::Step::Kind::WaitReal: return realTicks_ >= s.waitReal + st.ticks;
    // waitFrames(3) begun in frame 10 is over in frame 13.
    case SequenceBuilder::Step::Kind::WaitFrames: return frame_ >= s.waitFrame + st.frames;
    // An empty condition counts as met, so such a wait lasts just until the next frame.
    case SequenceBuilder::Step::Kind::WaitUntil: return !st.condition || st.condition();
    default: return true;
    }
}

// When resuming is true, the step at the cursor is a wait or loop already begun and is tested for
// its end; when false, it is met for the first time and begins now. Passing a wait or loop sets it
// to false, so that the next wait starts its own timing.
void Scheduler::advance(Sequence& s, bool resuming) {
    using K = SequenceBuilder::Step::Kind;
    while (!s.stopped && s.cursor < s.steps.size()) {
        auto& st = s.steps[s.cursor];
        // Repeated before each step, since the previous step may have destroyed the owner. The
        // stopped flag in the loop condition likewise makes a step that stops its own sequence the
        // last to run.
        if (!ObjectRegistry::resolve(s.owner)) {
            s.stopped = true;
            return;
        }
        switch (st.kind) {
        case K::Call: {
            auto fn = st.call;
            // Moved on before the call, so a tick made inside the step goes on from the next step
            // instead of running this one again.
            ++s.cursor;
            if (fn) fn();
            break;
        }
        case K::Loop: {
            // Limits a resumed loop to one run per frame; its first run, when not resuming,
            // happens at once.
            if (resuming && frame_ <= s.waitFrame) return;
            auto fn = st.condition;
            s.waitFrame = frame_;
            if (fn && fn()) return; // again next frame
            ++s.cursor;
            resuming = false;
            break;
        }
        default:
            if (!resuming) {
                // The wait records its start on all three clocks, and waitOver() picks the one for
                // its kind. For then(a).waitFrames(1).then(b) started in frame 10, a runs and the
                // wait begins in 10; in frame 11 it is over and b runs.
                s.waitFrame = frame_;
                s.waitGame = gameTicks_;
                s.waitReal = realTicks_;
                // WaitUntil whose condition already holds still yields once, like every wait.
                return;
            }
            if (!waitOver(s)) return;
            ++s.cursor;
            resuming = false;
            break;
        }
    }
    // Reaching the end counts as stopped, which lets compact() remove the sequence and makes
    // isRunning() false.
    if (s.cursor >= s.steps.size()) s.stopped = true;
}

void Scheduler::tick(std::int64_t frame, std::int64_t gameTicks, std::int64_t realTicks) {
    setNow(frame, gameTicks, realTicks);
    ++depth_;

    // Delayed calls: those due now, in the order they were scheduled. Calls scheduled while
    // these run wait for the next frame.
    // The list keeps its room between frames (a nested tick gets one of its own).
    std::vector<std::uint64_t> due = std::move(spareDue_);
    due.clear();
    // Ids are collected instead of pointers or iterators, because callbacks can add to calls_ and
    // move its elements.
    for (const auto& c : calls_)
        if (!c.cancelled && (c.realtime ? realTicks : gameTicks) >= c.due) due.push_back(c.id);
    std::sort(due.begin(), due.end());
    for (std::uint64_t id : due) {
        // Looked up afresh, as a call that ran earlier in this tick may have cancelled this one.
        auto it = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        if (it == calls_.end() || it->cancelled) continue;
        if (!ObjectRegistry::resolve(it->owner)) {
            it->cancelled = true;
            continue;
        }
        // Run from a copy: if the callback schedules another call, calls_ may reallocate and
        // destroy the stored function while it is executing.
        auto fn = it->fn;
        if (it->period <= 0) {
            // Marked before running, so a nested tick does not fire it a second time.
            it->cancelled = true;
            fn();
            continue;
        }
        // A period shorter than a frame fires as often as it fell due, so it never falls behind;
        // the cap keeps a huge backlog (a long pause) from stalling one frame.
        const std::int64_t now = it->realtime ? realTicks : gameTicks;
        // With period 10, due at 100 and now at 135, it fires for 100, 110, 120 and 130, and the
        // next due time is 140. The entry is found again each round because the callback may
        // cancel it or move the list.
        for (int n = 0; n < 64; ++n) {
            auto call = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
            if (call == calls_.end() || call->cancelled || call->due > now) break;
            if (!ObjectRegistry::resolve(call->owner)) {
                call->cancelled = true;
                break;
            }
            call->due += call->period;
            fn();
        }
        auto call = std::find_if(calls_.begin(), calls_.end(), [id](const Call& c) { return c.id == id; });
        // Still due after 64 firings: the rest of the backlog is dropped. With period 1, due at 1
        // and now at 1000, the loop leaves due at 65 and this sets it to 1001.
        if (call != calls_.end() && !call->cancelled && call->due <= now) call->due = now + call->period;
    }

    // The count is fixed beforehand: sequences started by these steps have already run to their
    // first wait and are resumed from the next tick. Indexing stays valid when the vector grows.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence* s = sequences_[i].get();
        if (!s->stopped) advance(*s, true);
    }

    spareDue_ = std::move(due);
    --depth_;
    // Comes after the depth is lowered, or the outermost tick would not erase anything either.
    compact();
}

void Scheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return s->stopped; });
}

void Scheduler::clear() {
    // The id counter is not reset, so an id kept from before the clear does not match later work.
    calls_.clear();
    sequences_.clear();
}

} // namespace tressel
