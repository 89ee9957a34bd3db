#pragma once

#include "platform/GameObject.h"
#include "platform/Ui.h"

namespace tressel::playing {

// What a person sees of the screen: an object shown, a button that would take a tap now.
inline bool shown(const GameObject* o) { return o && o->activeInHierarchy(); }
inline bool usable(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable; }

} // namespace tressel::playing
