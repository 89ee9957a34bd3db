/*
 * Finds the straight strand mesh of the current hair and, through it, one strand's material,
 * giving null as soon as a link in that chain is absent.
 */
#include "steps/StraightHair.h"

#include "hair/HairData.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "shared/PhaseController.h"

namespace tressel {

GameObject* StraightStrandMesh(const PhaseController& control) {
    GameObject* hair = control.CURR_HAIR.get();
    HairData* data = hair ? hair->getComponent<HairData>() : nullptr;
    return data ? data->_meshToStraight : nullptr;
}

MaterialPtr StraightStrandMaterial(const PhaseController& control, int strand) {
    // A negative strand is refused before the cast, which would turn it into a huge index.
    GameObject* mesh = StraightStrandMesh(control);
    if (!mesh || strand < 0) return nullptr;
    GameObject* s = mesh->child(static_cast<std::size_t>(strand));
    auto* r = s ? s->getComponentInChildren<Renderer>(true) : nullptr;
    return r ? r->sharedMaterial() : nullptr;
}

} // namespace tressel
