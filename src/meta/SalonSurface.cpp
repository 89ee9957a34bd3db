#include "meta/SalonSurface.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"

namespace tressel::SalonSurface {

// The engine layer has no renderers or particle systems yet, so there is nothing to hand the
// look to; the salon's shown and hidden pieces are all a headless run can see of it.
void Assign(GameObject* object, const MaterialAsset* asset) {
    (void)object;
    (void)asset;
}

void PlayEffects(GameObject* object) { (void)object; }

} // namespace tressel::SalonSurface
