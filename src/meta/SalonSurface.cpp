#include "meta/SalonSurface.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tressel::SalonSurface {

void Assign(GameObject* object, const MaterialAsset* asset) {
    (void)object;
    (void)asset;
}

void PlayEffects(GameObject* object) { (void)object; }

} // namespace tressel::SalonSurface
