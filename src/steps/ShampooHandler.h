#pragma once

#include "platform/Component.h"

namespace tressel {

// One foam patch of the washing hair: builds its foam up once the hands touch it and washes it
// away when told, a little each frame, through its own material's "_FoamOp".
class ShampooHandler : public Component {
public:
    bool foamActivated = false;
    bool washingActivated = false;
    float foamOpacity = 0;
    float flowTime = 0;

    // Entry points for the scene's animations and events.
    void ActivateFoam() { foamActivated = true; }
    void FadeOut() {
        foamActivated = false;
        washingActivated = true;
    }
    bool onAnimationEvent(const std::string& function) override;

protected:
    void awake() override;
    void update() override;
};

} // namespace tressel
