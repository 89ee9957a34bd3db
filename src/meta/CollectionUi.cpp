/*
 * Fills the hair style and hair colour galleries once at creation, one icon per enumerator, then
 * switches between three tabs by showing one set of objects and hiding the others. Leaving goes
 * through an interstitial advertisement, whose callback raises OnBackClicked.
 */
#include "meta/CollectionUi.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"

#include <string>

namespace tressel {

void CollectionUi::awake() {
    // Icons only: what is owned or locked is not shown here.
    Engine& engine = gameObject()->engine();
    if (pf_hairStyle && content_hairStyle)
        for (int i = 0; i < EnumCount<HairCut>; ++i) {
            GameObject* entry = engine.instantiate(*pf_hairStyle, content_hairStyle);
            if (auto* img = entry->getComponent<Image>())
                img->sprite = Resources::load<Sprite>("Prefab/HairStyles/" + std::string(EnumName(static_cast<HairCut>(i))));
        }
    if (pf_hairColor && content_hairColor)
        for (int i = 0; i < EnumCount<HairColor>; ++i) {
            GameObject* entry = engine.instantiate(*pf_hairColor, content_hairColor);
            // A colour entry keeps its picture on a child called "img", while a style entry
            // carries the image on its own root.
            GameObject* img = entry->find("img");
            if (auto* image = img ? img->getComponent<Image>() : nullptr)
                image->sprite = Resources::load<Sprite>("Prefab/HairColors/" + std::string(EnumName(static_cast<HairColor>(i))));
        }
}

// Slot i of each array belongs to one tab: Tab(1) shows the colour panel, highlight and progress
// and hides slots 0 and 2.
void CollectionUi::Tab(int index) {
    GameObject* panels[] = {panel_hairStyle, panel_hairColor, panel_snaps};
    GameObject* highlights[] = {hairStyleTab_active, hairColorTab_active, snapTab_active};
    GameObject* progress[] = {progress_hairStyle, progress_hairColor, progress_snap};
    for (int i = 0; i < 3; ++i) {
        setShown(panels[i], i == index);
        setShown(highlights[i], i == index);
        setShown(progress[i], i == index);
    }
    setShown(backgrnd_snaps, index == 2);
}

void CollectionUi::_OnBackClicked() {
    // The callback may run once the screen is gone, so it holds a Ref and checks it before
    // raising.
    Services::ads().ShowInterstitial("backButton", [self = Ref<CollectionUi>(this)] {
        if (CollectionUi* ui = self.get()) ui->OnBackClicked.raise();
    });
}

} // namespace tressel
