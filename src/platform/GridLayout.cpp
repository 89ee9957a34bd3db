#include "platform/GridLayout.h"

#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace tressel {

namespace {
// The element a child is laid out by: its first live one, as getComponent<UiElement> finds it,
// asked of each component rather than cast (a layout runs every frame over every child).
UiElement* elementOf(const GameObject& o) {
    for (const auto& c : o.components())
        if (UiElement* e = c->asUiElement(); e && !c->destroyed()) return e;
    return nullptr;
}

// Moves every element of the object and of everything below it, hidden ones too, in the order
// getComponentsInChildren<UiElement>(true) lists them, without gathering them first.
void shift(const GameObject& o, float dx, float dy) {
    for (const auto& c : o.components())
        if (UiElement* e = c->asUiElement(); e && !c->destroyed()) {
            e->rect.x += dx;
            e->rect.y += dy;
        }
    for (GameObject* ch : o.children())
        if (!ch->destroyed()) shift(*ch, dx, dy);
}
} // namespace

void GridLayout::layout() {
    const int cols = columns < 1 ? 1 : columns;
    int index = 0;
    for (GameObject* child : gameObject()->children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        const int col = index % cols, row = index / cols;
        ++index;
        const UiElement* own = elementOf(*child);
        if (!own) continue;
        const float x = topLeft.x + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float y = topLeft.y - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y;
        const float dx = x - own->rect.x, dy = y - own->rect.y;
        if (dx == 0 && dy == 0) continue;
        shift(*child, dx, dy);
    }
}

} // namespace tressel
