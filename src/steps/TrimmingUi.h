#pragma once

#include "platform/Component.h"

#include <vector>

namespace tressel {

class CameraManager;
class GameObject;
class PhaseController;
class Trimmer;
class TrimmingStep;

// The trimming panel. Each time it is shown it starts a trimming run: from the second level on
// the player first picks one of three cuts, which replaces the hair; on the very first level the
// scissors are ready at once.
class TrimmingUi : public Component {
public:
    std::vector<GameObject*> endMessgaes;
    GameObject* hairCutSelectionPanel = nullptr;
    GameObject* type1 = nullptr;
    GameObject* type2 = nullptr;
    PhaseController* mPlayPhasesControl = nullptr;
    CameraManager* cameraManager = nullptr;
    TrimmingStep* trimmingStep = nullptr;
    Trimmer* trimmer = nullptr;

    // The cut buttons: 1 = SC, 2 = UC, 3 = VC.
    void SelectHairCut(int index);
    void NextButtonClick();

protected:
    void onEnable() override;

private:
    // Camera, guide line and scissors for the hair now on the head.
    void BeginTrimming();
};

} // namespace tressel
