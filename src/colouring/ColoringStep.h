#pragma once

#include "platform/Event.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "progression/CatalogueEnums.h"
#include "progression/CustomerRequest.h"
#include "shared/ColoringHandOver.h"

#include <cstdint>
#include <vector>

namespace tressel {

class ColorCounter;
class ColorMarker;
class ColoringUi;
class GameObject;
class HairData;
class HapticsManager;
class Image;
class PhaseController;
class SpherePaintTool;
class Text;
struct Texture;

// The colouring mini-game. A gloved hand lifts one group of strands at a time; the player
// paints the lifted strands with the brush; once more than 95 % of the group's texels show the
// picked colour the group is lowered and the next is lifted. The colouring style decides the
// groups, the texels counted, the masks and the outlines. In free painting the whole hair is
// painted at will and the player ends it. At the end the six strand materials go to washing,
// every pick of the requested colour earns the third-star credit, and the phase ends (after an
// interstitial on most levels).
class ColoringStep : public ColoringHandOver {
public:
    // ---- set in the scene ----
    SpherePaintTool* paint = nullptr;
    SpherePaintTool* paintForehead1 = nullptr;
    SpherePaintTool* paintForehead2 = nullptr;
    PhaseController* mPlayPhasesControl = nullptr;
    ColoringUi* coloringUi = nullptr;
    // One per strand index 0 to 5, each with an animation bool "handPull".
    std::vector<GameObject*> pullHands;
    // Its animation has the trigger "colorChange" (the brush dips).
    GameObject* paintTray = nullptr;
    Image* progressBar = nullptr;
    const Texture* topMask = nullptr;
    const Texture* bottomMask = nullptr;
    GameObject* type1_colliders = nullptr;
    GameObject* type2_colliders = nullptr;
    // Its material's colour "_BaseColor" shows the selected colour.
    GameObject* brushTip = nullptr;
    GameObject* tutorial = nullptr;
    std::vector<GameObject*> endMessages;
    HapticsManager* hapticsManager = nullptr;
    GameObject* nextBtn = nullptr;

    // ---- the customer's colouring ----
    int curr_pullStrand = 0;
    int curr_releaseStrand = 0;
    bool pullStrand = false;
    bool releaseStrand = false;
    float pull_blend_weight = 0;
    float release_blend_weight = 0;
    bool firstPull = true;
    int noOfPull = 0;
    int noOfRelease = 0;
    int noOfDivision = 0;
    bool isFirstColor = true;
    // The counters of the strands being painted; held so a destroyed hair's read as none.
    std::vector<Ref<ColorCounter>> counters;
    // The markers whose texels count as painted (the last picked swatch's); held, since
    // swatches go whenever the screen builds its lists again.
    std::vector<Ref<ColorMarker>> list_color;
    float count = 0;
    float TOTALPIXEL = 0;
    float TOPPIXEL = 0;
    float lastCount = 0;
    bool strandPaintDone = false;
    Color selectedColor = Color::white();
    CustomerRequest request{};
    HairColor lastColor = HairColor::Pink;
    bool isLastColorSame = false;

    // Process-wide. A lift reached full weight, or the Sombre bottom division began.
    static Event<> colorStarted;
    // A group was measured as painted, or free painting was ended.
    static Event<> colorFinished;
    static void ResetShared();

    // ---- called by the choice screen ----
    void MyEnable();
    // The style swatch's HairStyle value.
    void PickStyle(int txtStyle);
    // The colour swatch's id label, whose text is the HairColor value.
    void PickColor(Text* id);
    void SpawnType1();
    void OnNextStrand();
    void EndFreePainting();
    void StepCompleted();
    // ---- called by the paint tray's dip ----
    void ApplyBrushTipColor();

    void MidInterstitial() { InterstitialCallback(); }
    void AddTopMaskOnHair();
    void AddBottomMaskOnHair();
    void ShowMessages();
    void ClearMessages();
    void ClearData();
    void ShowOutline();

    // The strand groups of a colouring style (1 to 6), in order; none for another number.
    static std::vector<std::vector<int>> Groups(int styleType);

protected:
    void onEnable() override;
    void update() override;

private:
    void InterstitialCallback();
    void AdFinished(std::uint64_t showing);
    void OnMeshPaint();
    // The counters a measurement reads: the group's, or every shown one while none are listed.
    std::vector<ColorCounter*> MeasuredCounters() const;
    // The texels those counters can show, whatever their colour.
    float VisibleTexels() const;
    void PaintDelay();
    void MoveToNextStep();
    void LoadHair(const char* folder);

    HairData* Hair() const;
    GameObject* Strand(int index) const;
    bool FreePainting() const;
    int StyleType() const;
    float PaintRadius() const;
    // The strands of the group being lifted (or lowered): all six for styles 1 to 3.
    std::vector<int> LiftGroup(int groupIndex) const;
    void SetLift(const std::vector<int>& strands, float weight) const;
    void SetHandPull(const std::vector<int>& strands, bool pull);
    void SetPaintable(int strand, bool on) const;
    void PutMask(const Texture* mask);
    void SetOutline(GameObject* messy, GameObject* straight, bool shown) const;
    int CursorStep(int groupIndex) const;

    std::uint64_t mMeasurement = 0;
    bool mEnding = false;
    std::uint64_t mShowing = 0;
};

} // namespace tressel
