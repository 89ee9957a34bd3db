#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "progression/CustomerRequest.h"

#include <string>

namespace tressel {

class ColoringStep;
class GameObject;
class Text;
struct Template;

// The colouring phase's screen: guided colouring or free painting (levels 1 and 2 always free),
// the style and colour swatches from the catalogue and the player's progress, locked swatches
// usable for this customer through a rewarded advertisement, extra advertisement colours, and
// the customer's request. It forwards every choice to the colouring step.
//
// Swatch children: "id" (the value as text), "txt_name" (style name), "color" (tint), "img"
// (picture), "bg_notSelected" (its first child is the free-painting highlight); by position,
// children 3 and 4 the lock decoration, 5 the watch-advertisement button, 6 the unlock-day label.
// A colour swatch also carries a colour marker.
class ColoringUi : public Component {
public:
    GameObject* endMessagesParent = nullptr;
    const Template* pf_color = nullptr;
    GameObject* colorContent = nullptr;
    // Its animation has the bool "popOut".
    GameObject* color_selectionPanel = nullptr;
    const Template* pf_style = nullptr;
    GameObject* styleContent = nullptr;
    GameObject* style_selectionPanel = nullptr;
    ColoringStep* coloringStep = nullptr;
    GameObject* customerRequestPanel = nullptr;
    GameObject* panelColoringTypes = nullptr;
    GameObject* btn_next = nullptr;
    GameObject* objFreePaint = nullptr;
    GameObject* objFreePaintRv = nullptr;

    CustomerRequest request{};
    // Held: it goes with its swatch when the panel is built again.
    Ref<GameObject> prevSelectedColor;

    // ---- controls ----
    void SelectNormalPainting();
    void SelectFreePainting();
    void WatchFreePaintRv();
    void SelectStyle(Text* id);
    void TryLockedStyle(Text* id);
    void SelectColor(Text* id);
    void TryLockedColor(Text* id);
    void OnNextStrandClick();
    void OnFreePaintDoneClick();
    void NextButtonClick();
    void ShowEndMessage();

    // ---- called by the colouring step ----
    void OnStylePicked();
    void OnColorPicked();
    void OnNextStrand();

    // Screen refresh: the request bubble, the swatch lists, the scroll positions.
    void MyEnable();
    void OpenStylePanel();
    void OpenColorPanel();
    void VipLevel();

    static constexpr const char* kLocation = "coloringStep";

protected:
    void onEnable() override;

private:
    void NormalStart();
    void ChooseFreePainting();
    void SendAnalyticsEvent(const std::string& eventName, int adReady, const std::string& location) const;
    GameObject* MakeStyleSwatch(HairStyle style, int number);
    GameObject* MakeColorSwatch(HairColor color, const std::string& name);
    void LockSwatch(GameObject* swatch, int unlockDay, bool adUsable);
    void SetPopOut(bool out);
    void DestroyChildren(GameObject* content);

    // The colour panel has slid away while a group is painted: its swatches pick nothing, so the
    // picks hold one colour per group.
    bool mPanelOut = false;
};

} // namespace tressel
