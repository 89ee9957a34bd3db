#pragma once

#include "progression/Config.h"
#include "shared/Popup.h"

#include <span>
#include <string>

namespace tressel {

class Text;

// The items popup: every entry of the unlock table as "<name> on Day <day>", one a line,
// rebuilt each time it is shown. Not localized, not filtered by what is owned.
class ItemsPopupUi : public Popup {
public:
    Text* mText = nullptr; // scene reference

    // The list for a table: the style or colour name ("?" for an entry that is neither) and the
    // day of its level, each line ending in a line break.
    static std::string ListText(std::span<const Config::ItemUnlock> entries);

protected:
    void onEnable() override;
};

} // namespace tressel
