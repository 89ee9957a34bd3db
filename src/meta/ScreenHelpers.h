#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace tressel {

class Button;
class Image;

// Small pieces the hub's side screens share.
namespace screen {

// Shows or hides the object of a component the scene may have left unset.
inline void show(Component* c, bool shown) { setShown(c ? c->gameObject() : nullptr, shown); }
inline void show(GameObject* o, bool shown) { setShown(o, shown); }

// The translation of a key that is its own English text; the key itself when there is none.
std::string localized(std::string_view key);

// A button's backdrop is the image of the object it sits on.
Image* backdrop(const Button* button);
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
void setBackdrop(const Button* button, Color color);
void setInteractable(Button* button, bool interactable);
// The first child of a button: its price tag or icon.
void showDecoration(const Button* button, bool shown);

// A whole number of at most 16 bits written in decimal, as an entry's id text; none otherwise.
std::optional<int> parseShort(std::string_view text);

} // namespace screen
} // namespace tressel
