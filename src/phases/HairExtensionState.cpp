/*
 * Passes extensions over when an ordinary customer did not ask; a prop request, free painting or
 * high style type overrides even VIP.
 */
#include "phases/HairExtensionState.h"

#include "progression/Progress.h"
#include "services/CameraManager.h"

namespace tressel {

bool HairExtensionState::PassRule() const {
    return (request.isExtension == 0 && !IsVip()) || request.isProps == 1 || FreePainting() ||
           Progress::Instance().COLOR_STYLE_TYPE() >= 4;
}

void HairExtensionState::PointCamera() {
    if (cameraManager) cameraManager->SetCam4();
}

} // namespace tressel
