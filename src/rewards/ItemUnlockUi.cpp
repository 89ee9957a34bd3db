/*
 * Fills the unlock screen for one item and keeps its two rays turning. ShowData picks the style or
 * the colour holder, loads the picture by the item's enumerator name, sets both texts, then gives
 * the haptic and sound cue.
 */
#include "rewards/ItemUnlockUi.h"

#include "localization/LocalizationKeys.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "rewards/RewardScreenHelpers.h"
#include "services/AudioController.h"

#include <string>

namespace tressel {

void ItemUnlockUi::update() { RewardScreen::TurnRays(ray1, ray2); }

// The same screen object serves both kinds, so each branch also hides the other kind's holder,
// which an earlier call may have left visible.
void ItemUnlockUi::ShowData(const Item& item) {
    if (item.IsStyle()) {
        setShown(img_hairStyle, true);
        setShown(img_hairColor, false);
        // The resource path ends in the text EnumName gives, so that text and the sprite's name
        // must stay the same. Without an "img" child only the picture is skipped.
        if (GameObject* img = img_hairStyle ? img_hairStyle->find("img") : nullptr)
            if (auto* image = img->getComponent<Image>())
                image->sprite = Resources::load<Sprite>("Prefab/Hair/_Styles/" + std::string(EnumName(item.Style())));
        // Style unlocks still read the older key table.
        RewardScreen::SetText(txt_msg, RewardScreen::OlderLocalized(LocalizationKeys::OldNewStyleUnlocked));
        RewardScreen::SetText(txt_unlockedItem, RewardScreen::Localized(LocalizationKeys::ItemNameKey(item.Style())));
    } else if (item.IsColor()) {
        setShown(img_hairStyle, false);
        setShown(img_hairColor, true);
        // Unlike the style picture, the colour picture sits on the holder itself, not on a child.
        if (auto* image = img_hairColor ? img_hairColor->getComponent<Image>() : nullptr)
            image->sprite = Resources::load<Sprite>("Prefab/Hair/_Colors/" + std::string(EnumName(item.Color())));
        RewardScreen::SetText(txt_msg, RewardScreen::Localized(LocalizationKeys::NewColorUnlocked));
        RewardScreen::SetText(txt_unlockedItem, RewardScreen::Localized(LocalizationKeys::ItemNameKey(item.Color())));
    }
    // Reached for an invalid item too, which leaves the pictures and texts untouched.
    if (vibration) vibration->heavyImpact();
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
}

} // namespace tressel
