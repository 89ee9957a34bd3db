/*
 * Takes the next request from Progress whenever the bubble is enabled and sets its picture and
 * tint from it.
 */
#include "flow/CustomerRequestPopup.h"

#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/Progress.h"

#include <string>

namespace tressel {

void CustomerRequestPopup::onEnable() {
    customerRequest = Progress::Instance().GetNextCustomerRequest();
    // The sprite is found by the style's enum name, so renaming either one alone breaks the
    // lookup.
    if (img_style)
        img_style->sprite = customerRequest.isStyleInRequest
                                ? Resources::load<Sprite>("Prefab/Hair/_Styles/" + std::string(EnumName(customerRequest.hairStyle)))
                                : defaultStyle;
    if (img_color)
        img_color->color = customerRequest.isColorInRequest ? Progress::GetHairHexColor(customerRequest.hairColor) : Color::white();
}

} // namespace tressel
