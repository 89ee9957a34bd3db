/*
 * Starts a trimming run whenever the panel is enabled, either at once or after the player has
 * chosen a cut. Both ways meet in BeginTrimming, which needs the hair to be in CURR_HAIR already,
 * because the guide line and the scissors' path are read from it.
 */
#include "steps/TrimmingUi.h"

#include "hair/HairData.h"
#include "platform/Engine.h"
#include "progression/Progress.h"
#include "services/CameraManager.h"
#include "shared/PhaseController.h"
#include "steps/Trimmer.h"
#include "steps/TrimmingStep.h"

#include <string>

namespace tressel {

void TrimmingUi::onEnable() {
    for (std::size_t i = 0; i < endMessgaes.size() && i < 3; ++i) setShown(endMessgaes[i], false);
    const Progress& p = Progress::Instance();
    // Level 1 with multiplier 0 gives 1 and skips the choice; level 1 with multiplier 1 gives 106
    // and offers it.
    if (p.CurrentLevel() + p.LevelMultiplier() * 105 >= 2) {
        setShown(hairCutSelectionPanel, true);
        setShown(type1, true);
        setShown(type2, false);
        return;
    }
    setShown(hairCutSelectionPanel, false);
    BeginTrimming();
}

void TrimmingUi::SelectHairCut(int index) {
    if (!mPlayPhasesControl) return;
    Engine& engine = gameObject()->engine();
    if (GameObject* old = mPlayPhasesControl->CURR_HAIR.get()) engine.destroy(old);
    mPlayPhasesControl->CURR_HAIR.reset();

    Progress& p = Progress::Instance();
    // Another index leaves the stored cut unchanged, and the hair is then rebuilt from that one.
    if (index == 3)
        p.SetCURRENT_HAIRCUT(HairCut::VC);
    else if (index == 2)
        p.SetCURRENT_HAIRCUT(HairCut::UC);
    else if (index == 1)
        p.SetCURRENT_HAIRCUT(HairCut::SC);
    const int type = p.COLOR_STYLE_TYPE();
    const char* folder = (type >= 1 && type <= 3) ? "Prefab/Hair/HairCut/Type1/" : "Prefab/Hair/HairCut/Type2/";
    mPlayPhasesControl->CURR_HAIR =
        engine.instantiate(std::string(folder) + std::string(EnumName(p.CURRENT_HAIRCUT())), mPlayPhasesControl->hairHolder);

    setShown(hairCutSelectionPanel, false);
    BeginTrimming();
}

void TrimmingUi::BeginTrimming() {
    GameObject* hair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR.get() : nullptr;
    HairData* data = hair ? hair->getComponent<HairData>() : nullptr;
    if (cameraManager) cameraManager->SetCam1();
    if (data) setShown(data->blinkingLine, true);
    // The order matters: _onHairSpawned hands the new path to the scissors, and only then may
    // OnHairSpawned reset them for a run along it.
    if (trimmingStep) {
        setShown(trimmingStep->gameObject(), true);
        trimmingStep->_onHairSpawned();
    }
    if (trimmer) trimmer->OnHairSpawned();
}

void TrimmingUi::NextButtonClick() {
    if (trimmingStep) trimmingStep->StepCompleted();
}

} // namespace tressel
