/*
 * Turns the unlock table into plain text, one formatted line per entry in table order; enabling
 * the popup replaces the whole text.
 */
#include "meta/ItemsPopupUi.h"

#include "localization/FormatText.h"
#include "platform/Ui.h"
#include "progression/ProgressUtils.h"

namespace tressel {

std::string ItemsPopupUi::ListText(std::span<const Config::ItemUnlock> entries) {
    std::string text;
    for (const Config::ItemUnlock& e : entries) {
        const std::string name = e.item.IsStyle()   ? std::string(EnumName(e.item.Style()))
                                 : e.item.IsColor() ? std::string(EnumName(e.item.Color()))
                                                    : std::string("?");
        // The table holds levels, so each is converted to its day here. An empty table gives an
        // empty text.
        text += FormatText("{0} on Day {1}\n", name, ProgressUtils::GetMilestoneFromLevel(e.level));
    }
    return text;
}

void ItemsPopupUi::onEnable() {
    if (mText) mText->text = ListText(Config::ITEM_UNLOCK_LEVELS);
}

} // namespace tressel
