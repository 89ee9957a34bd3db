/*
 * Passes the phase over only for ordinary customers without an ironing request; otherwise camera 4
 * is set.
 */
#include "phases/CombingState.h"

#include "progression/Progress.h"
#include "services/CameraManager.h"

namespace tressel {

bool CombingState::PassRule() const {
    return request.isIroning == 0 && !IsVip();
}

void CombingState::PointCamera() {
    if (cameraManager) cameraManager->SetCam4();
}

} // namespace tressel
