/*
 * Animates one patch's foam through two flags that animation events set and update reads each
 * frame. ActivateFoam starts the build-up, and FadeOut ends it and starts the washing, which
 * lowers the same foamOpacity from wherever it stood.
 */
#include "steps/ShampooHandler.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"

namespace tressel {

namespace {
MaterialPtr patchMaterial(const Component& c) {
    Renderer* r = c.getComponent<Renderer>();
    return r ? r->material() : nullptr;
}
} // namespace

void ShampooHandler::awake() {
    if (MaterialPtr m = patchMaterial(*this)) flowTime = m->getFloat("_FlowTime");
}

bool ShampooHandler::onAnimationEvent(const std::string& function) {
    if (function == "ActivateFoam") ActivateFoam();
    else if (function == "FadeOut") FadeOut();
    else return false;
    return true;
}

void ShampooHandler::update() {
    MaterialPtr m = patchMaterial(*this);
    if (foamActivated && foamOpacity < 1) {
        foamOpacity += 0.03f;
        // From 0 the sum is about 0.99 after 33 frames and 1.02 after 34, so the material is given
        // exactly 1 and the build-up stops.
        if (foamOpacity > 1) {
            if (m) m->setFloat("_FoamOp", 1);
            foamActivated = false;
        } else if (m) {
            m->setFloat("_FoamOp", foamOpacity);
        }
    }
    if (washingActivated) {
        if (foamOpacity > 0) {
            foamOpacity -= 0.03f;
            if (m) m->setFloat("_FoamOp", foamOpacity);
        }
        if (flowTime < -2) {
            flowTime += 0.1f;
            if (m) m->setFloat("_FlowTime", -2);
        }
    }
}

} // namespace tressel
