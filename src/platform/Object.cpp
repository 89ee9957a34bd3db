/*
 * Hands out ids from a table of slots, reusing freed slots under a new generation so that stale
 * ids stop resolving.
 */
#include "platform/Object.h"

namespace tressel {

ObjectId ObjectRegistry::add(Object* object) {
    if (slots_.empty()) slots_.push_back(Slot{}); // slot 0 stays unused
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].object = object;
    ++live_;
    return {index, slots_[index].generation};
}

// A repeated call with the same id does nothing, so the destructor may follow an earlier
// invalidateId().
void ObjectRegistry::invalidate(ObjectId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Generation 0 means null, so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    // Once {3, 1} is freed, the next add() returns {3, 2}.
    freeSlots_.push_back(id.index);
    --live_;
}

} // namespace tressel
