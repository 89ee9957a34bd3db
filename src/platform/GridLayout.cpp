#include "platform/GridLayout.h"

#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace tressel {

void GridLayout::layout() {
    const int cols = columns < 1 ? 1 : columns;
    int index = 0;
    for (GameObject* child : gameObject()->children()) {
        if (child->destroyed() || !child->activeSelf()) continue;
        const int col = index % cols, row = index / cols;
        ++index;
        auto* own = child->getComponent<UiElement>();
        if (!own) continue;
        const float x = topLeft.x + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float y = topLeft.y - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y;
        const float dx = x - own->rect.x, dy = y - own->rect.y;
        if (dx == 0 && dy == 0) continue;
        for (UiElement* e : child->getComponentsInChildren<UiElement>(true)) {
            e->rect.x += dx;
            e->rect.y += dy;
        }
    }
}

} // namespace tressel
