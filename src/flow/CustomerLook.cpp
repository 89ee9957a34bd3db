/*
 * Changes how a figure's objects look through the renderers at or below them; a missing object or
 * renderer is passed over quietly. Colours and textures go into a renderer's own material copy,
 * while wear and ownDressMaterial swap the shared material itself. Free-painted hair takes its
 * material from the washing step, so that step must have run before there is one to wear.
 */
#include "flow/CustomerLook.h"

#include "phases/PlayPhasesControl.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "progression/Progress.h"
#include "services/InputManager.h"
#include "steps/StraightHair.h"
#include "steps/WashingStep.h"

namespace tressel::CustomerLook {

void colour(GameObject* object, std::size_t slot, std::string_view hex) {
    auto* r = object ? object->getComponentInChildren<Renderer>(true) : nullptr;
    if (!r) return;
    if (MaterialPtr m = r->materialAt(slot)) m->setColor(kColorProperty, Progress::GetHexColor(hex));
}

void colourStones(GameObject* jewellery, std::string_view hex) {
    if (!jewellery) return;
    for (std::size_t i = 0; i < jewellery->childCount(); ++i) colour(jewellery->child(i), 0, hex);
}

void texture(GameObject* object, const char* property, const Texture* tex) {
    if (!object) return;
    for (Renderer* r : object->getComponentsInChildren<Renderer>(true))
        if (MaterialPtr m = r->material()) m->setTexture(property, tex);
}

void ownDressMaterial(GameObject* dress) {
    auto* r = dress ? dress->getComponentInChildren<Renderer>(true) : nullptr;
    if (!r) return;
    MaterialPtr m = Material::create(kDressShader);
    // A newly created material has only the shader's defaults; without this copy the dress would
    // lose its present look.
    if (MaterialPtr current = r->sharedMaterial()) m->copyPropertiesFrom(*current);
    r->setSharedMaterial(m);
}

void wear(GameObject* object, const MaterialPtr& material) {
    if (!object || !material) return;
    for (Renderer* r : object->getComponentsInChildren<Renderer>(true)) r->setSharedMaterial(material);
}

void wearStraightStrands(GameObject* hair, const PlayPhasesControl& control) {
    if (!hair) return;
    // One index picks both the child group and the strand, so the groups must stand in strand
    // order.
    for (int i = 0; i < 6; ++i) wear(hair->child(static_cast<std::size_t>(i)), StraightStrandMaterial(control, i));
}

MaterialPtr freePaintMaterial(const PlayPhasesControl& control) {
    // Any link of this chain may be absent; the null result then makes wear leave the hair as it
    // is.
    GameObject* finalHair = control._washingStep ? control._washingStep->_finalHair.get() : nullptr;
    auto* r = finalHair ? finalHair->getComponentInChildren<Renderer>(true) : nullptr;
    return r ? r->sharedMaterial() : nullptr;
}

bool freePainting() { return InputManager::FreePainting(); }

} // namespace tressel::CustomerLook
