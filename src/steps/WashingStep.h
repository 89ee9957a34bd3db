#pragma once

#include "platform/Component.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "progression/CustomerRequest.h"

#include <cstdint>
#include <vector>

namespace tressel {

class CameraManager;
class ColoringHandOver;
class GameObject;
class HandedOverMaterials;
class PhaseController;
struct Texture;

// The washing step: the shampoo hands, then the shower, then praise and the Next button. It owns
// the two hair models of the phase: a washing model that carries the coloured hair under the
// foam, and a final model in the finished colours, which are also written into the current
// hair's straight strands for ironing, extensions and the customer's final look.
class WashingStep : public Component {
public:
    static constexpr const char* kAlphaClipShader = "Shader Graphs/HairShader_AlphaClip";
    static constexpr const char* kOpaqueShader = "Shader Graphs/HairNew_v0.3_opaque";

    // ---- scene ----
    PhaseController* mPlayPhasesControl = nullptr;
    GameObject* hairHolder_beforeBlend = nullptr;
    GameObject* hairHolder_afterBlend = nullptr;
    GameObject* showerHand = nullptr;
    CameraManager* cameraManager = nullptr;
    std::vector<GameObject*> endMessages1;
    std::vector<GameObject*> endMessages2;
    GameObject* handParent = nullptr;
    GameObject* tutorialLoop = nullptr;
    GameObject* glitter = nullptr;
    GameObject* tapParent = nullptr;
    GameObject* nextBtn = nullptr;
    const Texture* ombre = nullptr;
    const Texture* sombre = nullptr;
    const Texture* ballayge = nullptr;
    const Texture* halfNhalf = nullptr;
    const Texture* global = nullptr;
    const Texture* oneTwo = nullptr;
    const Texture* bottomMask = nullptr;
    const Texture* text_messyHair = nullptr;
    const Texture* text_straightHair = nullptr;
    HandedOverMaterials* _washingState = nullptr;
    ColoringHandOver* _coloringStep = nullptr;

    // ---- made by the step ----
    Ref<GameObject> _washingHair;
    Ref<GameObject> _finalHair;
    Vec3 handParentStartPos{};
    CustomerRequest request{};
    // Foam particles when the shampoo ended; the shower measures its progress against it.
    float TotalFoamParticles = 0;

    void MyEnable();
    void SpawnWashingHair();
    void SpawnFinalHair();
    void ApplyWashingMaterials(const std::vector<MaterialPtr>& materials);
    void ApplyFinalColors(const std::vector<MaterialPtr>& materials);
    void OnShowerDone();
    void StepCompleted();
    void ShowMessages1();
    void ShowMessages2();

protected:
    void awake() override;
    void onEnable() override;

private:
    void OnShampooDone();
    void AdFinished(std::uint64_t showing);
    std::uint64_t mShowing = 0;
    // The six colouring materials; the current hair's own when no colouring has handed any over.
    std::vector<MaterialPtr> HairMats() const;
    // Replaces model by a new copy under holder: the free-paint model of the cut, else the shared one.
    void SpawnModel(Ref<GameObject>& model, const char* freePaintPrefix, GameObject* holder);
};

} // namespace tressel
