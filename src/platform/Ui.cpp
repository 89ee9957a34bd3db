#include "platform/Ui.h"

#include "platform/Engine.h"
#include "platform/Input.h"

#include <algorithm>

namespace tressel {

void Button::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.raise();
}

void Toggle::setIsOn(bool on) {
    if (isOn == on) return;
    isOn = on;
    onValueChanged.raise(on);
}

void Toggle::press() {
    if (!interactable || !isActiveAndEnabled()) return;
    setIsOn(!isOn);
}

void Slider::setValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (v == value) return;
    value = v;
    onValueChanged.raise(v);
}

namespace {

struct HitSearch {
    Vec2 at;
    UiElement* best = nullptr;
    int bestOrder = 0;

    void visit(GameObject* o) {
        if (o->destroyed() || !o->activeInHierarchy()) return;
        for (const auto& c : o->components()) {
            auto* e = dynamic_cast<UiElement*>(c.get());
            if (!e || e->destroyed() || !e->enabled() || !e->raycastTarget || !e->rect.contains(at)) continue;
            if (auto* t = dynamic_cast<TextEngineText*>(e); t && t->inScene) continue;
            // Later in drawing order wins among equals.
            if (!best || e->sortingOrder >= bestOrder) {
                best = e;
                bestOrder = e->sortingOrder;
            }
        }
        for (GameObject* ch : o->children()) visit(ch);
    }
};

// The pressable control an element belongs to: itself or the nearest parent that is one.
UiElement* control(UiElement* e) {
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
    HitSearch s{position};
    for (GameObject* r : engine.roots()) s.visit(r);
    return s.best;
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
    down.pointerPosition = element.rect.center();
    input.queue(down);
    InputFrame up;
    up.pointerHeld = false;
    up.pointerPosition = element.rect.center();
    input.queue(up);
}

} // namespace tressel
