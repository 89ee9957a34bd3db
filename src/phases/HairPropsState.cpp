/*
 * Plays the prop phase only for ordinary customers who asked for it, seen through camera 4.
 */
#include "phases/HairPropsState.h"

#include "progression/Progress.h"
#include "services/CameraManager.h"

namespace tressel {

bool HairPropsState::PassRule() const {
    return request.isProps == 0 || IsVip();
}

void HairPropsState::PointCamera() {
    if (cameraManager) cameraManager->SetCam4();
}

} // namespace tressel
