#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tressel {

namespace detail {
struct EventCoreBase {
    virtual ~EventCoreBase() = default;
    virtual void disconnect(std::uint64_t id) = 0;
};
} // namespace detail

// A subscription to an event. Move-only; dropping it unsubscribes. Safe to outlive the event.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            core_ = std::move(other.core_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    ~Connection() { disconnect(); }

    void disconnect() {
        if (id_ == 0) return;
        if (auto core = core_.lock()) core->disconnect(id_);
        core_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !core_.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> core_;
    std::uint64_t id_ = 0;
};

// A notification with zero or more arguments. Raising with no handler does nothing.
// A handler may add or remove handlers (itself included) while the event is being raised:
// removed handlers are not called any more, handlers added during a raise wait for the next one.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection add(Handler handler) {
        const std::uint64_t id = ++core_->nextId;
        core_->slots.push_back(Slot{id, std::move(handler), true});
        return Connection(core_, id);
    }

    void remove(Connection& connection) { connection.disconnect(); }

    void raise(Args... args) const {
        // Hold the core: a handler may destroy the owner of this event.
        std::shared_ptr<Core> core = core_;
        const std::size_t count = core->slots.size();
        ++core->depth;
        for (std::size_t i = 0; i < count; ++i) {
            if (!core->slots[i].alive) continue;
            // Copy: the handler may remove itself, which must not destroy the function running now.
            Handler h = core->slots[i].handler;
            h(args...);
        }
        if (--core->depth == 0) core->compact();
    }

    bool hasHandlers() const {
        for (const auto& s : core_->slots)
            if (s.alive) return true;
        return false;
    }

    std::size_t handlerCount() const {
        std::size_t n = 0;
        for (const auto& s : core_->slots) n += s.alive ? 1 : 0;
        return n;
    }

    // Drops every handler; used to reset process-wide events between independent runs.
    void clear() {
        for (auto& s : core_->slots) s.alive = false;
        core_->compact();
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool alive;
    };
    struct Core : detail::EventCoreBase {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        int depth = 0;
        void disconnect(std::uint64_t id) override {
            for (auto& s : slots)
                if (s.id == id) s.alive = false;
            compact();
        }
        void compact() {
            if (depth > 0) return;
            std::erase_if(slots, [](const Slot& s) { return !s.alive; });
        }
    };
    std::shared_ptr<Core> core_;
};

// The subscriptions one component holds; all are dropped together at its teardown.
class Subscriptions {
public:
    void add(Connection&& c) { list_.push_back(std::move(c)); }
    void clear() { list_.clear(); }
    std::size_t size() const { return list_.size(); }

private:
    std::vector<Connection> list_;
};

} // namespace tressel
