/*
 * Passes colouring over only when an ordinary customer did not ask; camera 2 frames it otherwise.
 */
#include "phases/ColoringState.h"

#include "progression/Progress.h"
#include "services/CameraManager.h"

namespace tressel {

bool ColoringState::PassRule() const {
    return request.isColoring == 0 && !IsVip();
}

void ColoringState::PointCamera() {
    if (cameraManager) cameraManager->SetCam2();
}

} // namespace tressel
