#pragma once

#include "platform/Math.h"
#include "platform/Object.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tressel {

class Component;
class Engine;

// A scene object: name, tag, layer, its own shown flag and the effective one (shown only if
// every parent is), ordered children, a transform, and components.
class GameObject : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // ---- hierarchy ----
    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    // Children in order, including ones destroyed this frame (they leave at the end of the frame).
    const std::vector<GameObject*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(-1); }
    // "a/b/c" below this object; hidden objects are found too. Destroyed ones are not.
    GameObject* find(std::string_view path) const;
    GameObject* root();
    bool isChildOf(const GameObject* ancestor) const;

    // ---- transform ----
    Vec3 localPosition() const { return localPosition_; }
    // Setting a value the transform holds already, bit for bit, leaves the world transforms below
    // it as they are: an animation curve holding still writes its value every frame.
    void setLocalPosition(Vec3 p) {
        if (sameBits(localPosition_, p)) return;
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        if (sameBits(localRotation_, q)) return;
        localRotation_ = q;
        moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (sameBits(localScale_, s)) return;
        localScale_ = s;
        moved();
    }
    // The world transform is kept from the last time it was asked for, until this object's or a
    // parent's local one changes: asking through the parents every time cost a product of
    // rotations per level per question.
    Vec3 position() const { return world().position; }
    void setPosition(Vec3 world);
    Quat rotation() const { return world().rotation; }
    void setRotation(Quat world);
    Vec3 lossyScale() const { return world().scale; }
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    // ---- components ----
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isGone(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first. Hidden objects only when asked.
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (GameObject* ch : children_)
            if (!ch->destroyed())
                if (T* t = ch->getComponentInChildren<T>(includeHidden)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> out;
        collect<T>(out, includeHidden);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Offers an animation event to every live component of this object.
    void sendAnimationEvent(const std::string& function);

    Engine& engine() const { return *engine_; }
    int sceneId() const { return sceneId_; }

private:
    friend class Engine;
    GameObject(Engine& engine, std::string name, int sceneId);

    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const World& world() const {
        if (worldStale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    // Marks this object's world transform, and its children's, for computing again. A stale
    // object's children are stale too (a child's is computed from its parent's), so the walk stops
    // at one already marked.
    void moved() {
        if (!worldStale_) markMoved();
    }
    void markMoved();
    // Bits, not values: 0 and -0 are equal values but may not give the same products.
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    void attach(std::unique_ptr<Component> component);
    static bool isGone(const Component* c);
    void refreshActive(bool parentActive);
    template <class T>
    void collect(std::vector<T*>& out, bool includeHidden) const {
        if (!includeHidden && !activeInHierarchy_) return;
        for (T* t : getComponents<T>()) out.push_back(t);
        for (GameObject* ch : children_)
            if (!ch->destroyed()) ch->collect<T>(out, includeHidden);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int sceneId_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_ = Vec3::one();
    mutable World world_;
    mutable bool worldStale_ = true;
    std::vector<std::unique_ptr<Component>> components_;
};

// Shows or hides an object that a scene may have left unset.
inline void setShown(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// The i-th object of a list a scene filled, or none when the list is shorter than a save expects.
inline GameObject* objectAt(const std::vector<GameObject*>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace tressel
