/*
 * At start, logs the screen size and, from a width of 1200, sets the top offset: a rectValue of 40
 * gives offsetMax.y -40.
 */
#include "localization/ResizeUIQX.h"

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ui.h"

#include <string>

namespace tressel {

void ResizeUIQX::start() {
    const int width = Input::screenWidth();
    const int height = Input::screenHeight();
    Log::info(std::to_string(width) + " " + std::to_string(height));
    if (width < 1200) return;
    if (UiElement* rect = getComponent<UiElement>()) {
        rect->offsetMax.y = -rectValue;
        Log::info("fixed");
    }
}

} // namespace tressel
