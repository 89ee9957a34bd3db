#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tressel {

// An object's identity: a slot and the generation of that slot. A destroyed object's slot gets
// a new generation at once, so every id that named it reads as none from then on.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool isNull() const { return generation == 0; }
};

class Object;

// Process-wide table of live objects, looked up on every use of a weak reference and every
// liveness check, so the lookup is inline: a bounds check and a generation compare.
class ObjectRegistry {
public:
    static ObjectId add(Object* object);
    // The object stays in memory (freed at the end of the frame) but can no longer be reached.
    static void invalidate(ObjectId id);
    static Object* resolve(ObjectId id) {
        // Slot 0 is never handed out, so a zero id always reads as none.
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static std::size_t liveCount() { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Constant-initialised (no start-up order to get wrong).
    static inline std::vector<Slot> slots_{};
    static inline std::vector<std::uint32_t> freeSlots_{};
    static inline std::size_t live_ = 0;
};

// Base of everything that lives in a scene and can be destroyed: scene objects and components.
class Object {
public:
    Object() : id_(ObjectRegistry::add(this)) {}
    virtual ~Object() { ObjectRegistry::invalidate(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // True from the moment destruction was asked for.
    bool destroyed() const { return ObjectRegistry::resolve(id_) != this; }

protected:
    void invalidateId() { ObjectRegistry::invalidate(id_); }

private:
    ObjectId id_;
};

// A reference that can outlive its target: reads as none once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}

    T* get() const {
        if (id_.isNull()) return nullptr;
        return static_cast<T*>(ObjectRegistry::resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_{};
};

} // namespace tressel
