/*
 * Switches between nine camera views by hiding them all and then showing one. The blend time is
 * separate state that stays until the next SetBlend(), so the setters that leave it alone use the
 * last value given.
 */
#include "services/CameraManager.h"

#include "platform/CameraRig.h"
#include "platform/GameObject.h"

namespace tressel {

std::array<GameObject*, 9> CameraManager::views() const {
    return {cam_Hub, cam_base, cam_step1, cam_step2, cam_step3_shampoo, cam_step3_washing,
            cam_step4, cam_cutScene, cam_insta};
}

void CameraManager::DeactivateCam() {
    for (GameObject* v : views())
        if (v) v->setActive(false);
}

void CameraManager::Show(GameObject* view) {
    // Hiding everything first keeps two views from being active together; a null view leaves none
    // shown.
    DeactivateCam();
    if (view) view->setActive(true);
}

void CameraManager::SetHubCam() { Show(cam_Hub); }
void CameraManager::SetBaseCam() { Show(cam_base); }
void CameraManager::SetCam1() { Show(cam_step1); }
void CameraManager::SetCam2() { Show(cam_step2); }
void CameraManager::SetCam3_shampoo() { Show(cam_step3_shampoo); }
void CameraManager::SetCam4() { Show(cam_step4); }

void CameraManager::SetCam3_washing() {
    SetBlend(1);
    Show(cam_step3_washing);
}

void CameraManager::SetCutSceneCam() {
    Show(cam_cutScene);
    SetBlend(0);
}

void CameraManager::SetInstaCam() {
    Show(cam_insta);
    SetBlend(0);
}

void CameraManager::SetBlend(int blendAmt) {
    // Whole seconds only: 1 glides for a second, 0 cuts at once.
    if (blendController) blendController->defaultBlendTime = static_cast<float>(blendAmt);
}

} // namespace tressel
