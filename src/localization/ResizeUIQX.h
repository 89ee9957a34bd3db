#pragma once

#include "platform/Component.h"

namespace tressel {

// Lowers the top edge of its rectangle on wide screens (1200 pixels and more), where the
// layout would otherwise run under the screen's upper edge.
class ResizeUIQX : public Component {
public:
    float rectValue = 0.0f;

protected:
    void start() override;
};

} // namespace tressel
