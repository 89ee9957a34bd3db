#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace tressel {

// Lays its shown children out in a grid of equal cells, row by row from the top left, each
// frame after the updates (and when shown): a child is moved with everything on screen below
// it, so children made during a frame sit in their cells before the next frame's input.
class GridLayout : public Component {
public:
    // The top-left corner of the first cell, in screen pixels (y grows upwards).
    Vec2 topLeft{0, 0};
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 1;

    void layout();

protected:
    void onEnable() override { layout(); }
    void lateUpdate() override { layout(); }
};

} // namespace tressel
