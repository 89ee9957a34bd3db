/*
 * Helpers for buttons that tolerate null, a translation lookup that falls back to its key, and a
 * strict number parser.
 */
#include "meta/ScreenHelpers.h"

#include "localization/LocalizationManager.h"
#include "platform/Ui.h"

#include <charconv>
#include <cstdint>

namespace tressel::screen {

std::string localized(std::string_view key) {
    if (LocalizationManager* l = LocalizationManager::Instance)
        if (auto v = l->GetLocalizedValue(key)) return *v;
    return std::string(key);
}

Image* backdrop(const Button* button) {
    // A button at the root of the scene has no parent and so no backdrop; setBackdrop then does
    // nothing.
    if (!button || !button->gameObject()->parent()) return nullptr;
    return button->gameObject()->parent()->getComponent<Image>();
}

void setBackdrop(const Button* button, Color color) {
    if (Image* img = backdrop(button)) img->color = color;
}

void setInteractable(Button* button, bool interactable) {
    if (button) button->interactable = interactable;
}

void showDecoration(const Button* button, bool shown) {
    if (button) setShown(button->gameObject()->child(0), shown);
}

std::optional<int> parseShort(std::string_view text) {
    std::int16_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number that fits: "12" gives 12, while "12a", "40000" and empty
    // text give none.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

} // namespace tressel::screen
