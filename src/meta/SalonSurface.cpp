#include "meta/SalonSurface.h"

#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"

namespace tressel::SalonSurface {

void Assign(GameObject* object, const MaterialAsset* asset) {
    if (auto* renderer = object ? object->getComponent<Renderer>() : nullptr)
        renderer->setSharedMaterial(asset ? asset->material : nullptr);
}

// The engine layer has no particle systems yet; the piece itself shows.
void PlayEffects(GameObject* object) { (void)object; }

} // namespace tressel::SalonSurface
