#pragma once

#include "platform/Component.h"

#include <array>

namespace tressel {

class CameraBlendController;
class GameObject;

// One camera view per stage of a customer visit. Showing one view with all others hidden makes
// the blend controller glide the real camera to it over the default blend time in force when
// the controller next looks (later in the same frame), so a blend time set right after a switch
// still applies to it.
class CameraManager : public Component {
public:
    // Scene references: the views' objects and the blend controller.
    GameObject* cam_Hub = nullptr;
    GameObject* cam_base = nullptr;
    GameObject* cam_step1 = nullptr;
    GameObject* cam_step2 = nullptr;
    GameObject* cam_step3_shampoo = nullptr;
    GameObject* cam_step3_washing = nullptr;
    GameObject* cam_step4 = nullptr;
    GameObject* cam_cutScene = nullptr;
    GameObject* cam_insta = nullptr;
    CameraBlendController* blendController = nullptr;

    void DeactivateCam();
    void SetHubCam();
    void SetBaseCam();
    void SetCam1();
    void SetCam2();
    void SetCam3_shampoo();
    void SetCam3_washing();
    void SetCam4();
    void SetCutSceneCam();
    void SetInstaCam();
    void SetBlend(int blendAmt);

    std::array<GameObject*, 9> views() const;

private:
    void Show(GameObject* view);
};

} // namespace tressel
