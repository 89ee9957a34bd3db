#include "platform/Object.h"

#include <vector>

namespace tressel {

namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a zero id is always none
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};
Table& table() {
    static Table t;
    return t;
}
} // namespace

ObjectId ObjectRegistry::add(Object* object) {
    Table& t = table();
    std::uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = object;
    ++t.live;
    return {index, t.slots[index].generation};
}

void ObjectRegistry::invalidate(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    // Generation 0 means null, so skip it on wrap-around.
    if (++s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(id.index);
    --t.live;
}

Object* ObjectRegistry::resolve(ObjectId id) {
    Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

std::size_t ObjectRegistry::liveCount() { return table().live; }

} // namespace tressel
