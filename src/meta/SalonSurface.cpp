/*
 * Applies an upgrade's visible result to scene objects; an object that is null or has no renderer
 * takes no material.
 */
#include "meta/SalonSurface.h"

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"

namespace tressel::SalonSurface {

void Assign(GameObject* object, const MaterialAsset* asset) {
    if (auto* renderer = object ? object->getComponent<Renderer>() : nullptr)
        renderer->setSharedMaterial(asset ? asset->material : nullptr);
}

void PlayEffects(GameObject* object) {
    // A null object, such as an absent effects child, simply plays nothing.
    if (!object) return;
    for (ParticleSystem* p : object->getComponentsInChildren<ParticleSystem>(true)) p->play();
}

} // namespace tressel::SalonSurface
