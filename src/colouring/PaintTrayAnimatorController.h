#pragma once

#include "platform/Component.h"

namespace tressel {

class ColoringStep;
class MoveTool;

// The paint tray's dip: halfway the brush tip takes the picked colour, at the end the brush is
// the player's again.
class PaintTrayAnimatorController : public Component {
public:
    MoveTool* moveTool = nullptr;
    ColoringStep* coloringStep = nullptr;

    void OnDipAnimationDone();
    void OnBrushColorApplied();

    bool onAnimationEvent(const std::string& function) override;
};

} // namespace tressel
