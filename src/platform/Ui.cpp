/*
 * Raises the controls' events and turns pointer movement into presses. Ui::hit searches a cached
 * list of elements in drawing order and stores its answer for isPointerOverUi to reuse.
 * Ui::dispatch remembers the control under the pointer when it goes down, and presses it only if
 * the release finds the same one. The cache and the remembered control are static and shared by
 * all engines, so each records its engine and starts over when another one comes in.
 */
#include "platform/Ui.h"

#include "platform/Engine.h"
#include "platform/Input.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tressel {

void Button::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.raise();
}

void Toggle::setIsOn(bool on) {
    if (isOn == on) return;
    // Stored before the event is raised, so handlers read the new state, and a handler that sets
    // the same value again stops at the check above.
    isOn = on;
    onValueChanged.raise(on);
}

void Toggle::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    setIsOn(!isOn);
}

void Slider::setValue(float v) {
    // Needs minValue to be no greater than maxValue. The comparison comes after clamping: in a
    // range of 0 to 1, asking for 1.5 while at 1 raises nothing.
    v = std::clamp(v, minValue, maxValue);
    if (v == value) return;
    value = v;
    onValueChanged.raise(v);
}

namespace {

// The elements that may catch the pointer, in drawing order (tree order, depth first), kept
// until the scene changes shape, so a frame that moves nothing walks no tree and casts nothing.
struct HitCache {
    const Engine* engine = nullptr;
    std::uint64_t version = 0;
    std::vector<UiElement*> ordered;
    // The last answer, for the same position over the same scene.
    bool answered = false;
    Vec2 position{};
    UiElement* hit = nullptr;

    void collect(GameObject* o) {
        // An inactive object ends the walk for its whole subtree.
        if (o->destroyed() || !o->activeInHierarchy()) return;
        for (const auto& c : o->components())
            if (UiElement* e = c->asUiElement(); e && !e->destroyed() && e->enabled()) ordered.push_back(e);
        for (GameObject* ch : o->children()) collect(ch);
    }
    void refresh(Engine& e) {
        // Only the list of elements is cached; hit reads their rect and sortingOrder afresh each
        // time.
        if (engine == &e && version == Engine::structureVersion()) return;
        engine = &e;
        version = Engine::structureVersion();
        answered = false;
        ordered.clear();
        for (GameObject* r : e.roots()) collect(r);
    }
};
HitCache& hitCache() {
    static HitCache c;
    return c;
}

// The pressable control an element belongs to: itself or the nearest parent that is one.
UiElement* control(UiElement* e) {
    // Lets a label or icon inside a button count as that button. On an object holding both kinds,
    // Button wins.
    for (GameObject* o = e ? e->gameObject() : nullptr; o; o = o->parent()) {
        if (auto* b = o->getComponent<Button>()) return b;
        if (auto* t = o->getComponent<Toggle>()) return t;
    }
    return nullptr;
}

struct Dispatch {
    Engine* engine = nullptr;
    Ref<UiElement> pressed;
};
Dispatch& dispatchState() {
    static Dispatch d;
    return d;
}

} // namespace

UiElement* Ui::hit(Engine& engine, Vec2 position) {
    HitCache& c = hitCache();
    c.refresh(engine);
    UiElement* best = nullptr;
    for (UiElement* e : c.ordered) {
        // For orders 0, 2, 2 in the list, the third element wins.
        if (!e->catchesPointer() || !e->rect.contains(position)) continue;
        // Later in drawing order wins among equals.
        if (!best || e->sortingOrder >= best->sortingOrder) best = e;
    }
    c.answered = true;
    c.position = position;
    c.hit = best;
    return best;
}

bool Ui::isPointerOverUi(Engine& engine, Vec2 position) {
    HitCache& c = hitCache();
    c.refresh(engine);
    if (c.answered && c.position == position) return c.hit != nullptr;
    return hit(engine, position) != nullptr;
}

bool Ui::isPointerOverUi() {
    Engine* e = Engine::current();
    return e && isPointerOverUi(*e, Input::mousePosition());
}

void Ui::dispatch(Engine& engine) {
    Dispatch& d = dispatchState();
    if (d.engine != &engine) {
        d.engine = &engine;
        d.pressed.reset();
    }
    if (Input::getMouseButtonDown()) d.pressed = control(hit(engine, Input::mousePosition()));
    if (Input::getMouseButtonUp()) {
        // Taken and cleared before any handler runs, so each release uses up its press, even one
        // that ends over something else.
        UiElement* down = d.pressed.get();
        d.pressed.reset();
        if (!down || control(hit(engine, Input::mousePosition())) != down) return;
        if (auto* b = dynamic_cast<Button*>(down))
            b->press();
        else if (auto* t = dynamic_cast<Toggle*>(down))
            t->press();
    }
}

void Ui::queueTap(ScriptedInput& input, const UiElement& element) {
    InputFrame down;
    down.pointerHeld = true;
    // The centre is read now, so an element that moves before these frames play can be missed.
    down.pointerPosition = element.rect.center();
    input.queue(down);
    InputFrame up;
    up.pointerHeld = false;
    up.pointerPosition = element.rect.center();
    input.queue(up);
}

} // namespace tressel
