#include "platform/GameObject.h"

#include "platform/Component.h"
#include "platform/Engine.h"

#include <algorithm>

namespace tressel {

GameObject::GameObject(Engine& engine, std::string name, int sceneId)
    : engine_(&engine), name_(std::move(name)), sceneId_(sceneId) {}

GameObject::~GameObject() = default;

void GameObject::attach(std::unique_ptr<Component> component) { engine_->attach(*this, std::move(component)); }

void GameObject::sendAnimationEvent(const std::string& function) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed() && c->isActiveAndEnabled()) c->onAnimationEvent(function);
        if (destroyed()) return;
    }
}

bool GameObject::isGone(const Component* c) { return c->destroyed(); }

void GameObject::setActive(bool active) {
    if (destroyed() || activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine::structureChanged();
    // A handler may show or hide this object again, add components, or move children away: a
    // nested refresh then delivers the newer state, and this one stops where it stands.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == now; ++i) {
        Component* c = components_[i].get();
        if (c->destroyed()) continue;
        if (now) {
            if (c->enabled_) engine_->becameShown(c);
        } else {
            engine_->becameHidden(c);
        }
    }
    // The children as they were, whatever the handlers do to the list; the copies are kept, one
    // per depth of the walk, so showing and hiding allocates nothing once the deepest has been seen.
    static std::vector<std::vector<GameObject*>> snapshots;
    static std::size_t depth = 0;
    const std::size_t level = depth++;
    if (snapshots.size() <= level) snapshots.resize(level + 1);
    snapshots[level].assign(children_.begin(), children_.end());
    // By index into the list of this depth: a deeper walk may grow the outer list and move it.
    for (std::size_t i = 0; i < snapshots[level].size(); ++i) {
        if (activeInHierarchy_ != now) break;
        GameObject* ch = snapshots[level][i];
        if (!ch->destroyed() && ch->parent_ == this) ch->refreshActive(activeInHierarchy_);
    }
    --depth;
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    // An object on its way out stays where it is, so the walk tearing its tree down is not disturbed.
    if (destroyed()) return;
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_)
        std::erase(parent_->children_, this);
    else
        std::erase(engine_->roots_, this);
    parent_ = parent;
    moved();
    Engine::structureChanged();
    if (parent_) {
        parent_->children_.push_back(this);
        // The whole subtree now belongs to the parent's scene.
        std::vector<GameObject*> stack{this};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->sceneId_ = parent_->sceneId_;
            for (GameObject* c : o->children_) stack.push_back(c);
        }
    } else {
        engine_->roots_.push_back(this);
    }
    if (keepWorldPosition) {
        setPosition(worldPos);
        setRotation(worldRot);
    }
    if (destroyed()) return;
    // Under a parent on its way out, it goes with the parent rather than outlive it.
    if (parent_ && parent_->destroyed()) {
        engine_->destroy(this);
        return;
    }
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    if (destroyed()) return;
    auto& list = parent_ ? parent_->children_ : engine_->roots_;
    Engine::structureChanged();
    std::erase(list, this);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        list.push_back(this);
    else
        list.insert(list.begin() + index, this);
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* ch : at->children_)
            if (!ch->destroyed() && ch->name_ == head) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::root() {
    GameObject* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::refreshWorld() const {
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // The same products, in the same order, as asking the parent each time: the same numbers.
        const World& p = parent_->world();
        world_.position = p.position + p.rotation.rotate(localPosition_.scaled(p.scale));
        world_.rotation = p.rotation * localRotation_;
        world_.scale = p.scale.scaled(localScale_);
    }
    worldStale_ = false;
}

void GameObject::markMoved() {
    worldStale_ = true;
    for (GameObject* ch : children_) ch->moved();
}

void GameObject::setRotation(Quat world) {
    setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world);
}

Vec3 GameObject::transformPoint(Vec3 local) const {
    const World& w = world();
    return w.position + w.rotation.rotate(local.scaled(w.scale));
}

Vec3 GameObject::inverseTransformPoint(Vec3 point) const {
    const World& w = world();
    const Vec3 d = w.rotation.inverse().rotate(point - w.position);
    const Vec3 s = w.scale;
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(d.x, s.x), div(d.y, s.y), div(d.z, s.z)};
}

void GameObject::setPosition(Vec3 world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

} // namespace tressel
