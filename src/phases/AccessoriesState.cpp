/*
 * Plays the accessory phase for ordinary customers who asked for it, or after free painting on VIP
 * levels.
 */
#include "phases/AccessoriesState.h"

#include "progression/Progress.h"
#include "services/CameraManager.h"

namespace tressel {

bool AccessoriesState::PassRule() const {
    return (request.isAccessory == 0 && !IsVip()) || (IsVip() && !FreePainting());
}

void AccessoriesState::PointCamera() {
    if (cameraManager) cameraManager->SetCam4();
}

} // namespace tressel
