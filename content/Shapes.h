#pragma once

#include "platform/Math.h"

#include <string>

namespace tressel {

class GameObject;
class Renderer;

// The plain coloured shapes the tools, hands and customers are drawn as. They are looks only:
// no collider, no component the game reads, and no draw from the game's random source.

// Gives the object a mesh renderer of that extent with a plain material of that colour.
void addShape(GameObject& object, Vec3 size, Color colour, const std::string& materialName);

// A new child at that local place carrying a shape, for tools whose own object holds the logic.
GameObject* shapeChild(GameObject& parent, const std::string& name, Vec3 localAt, Vec3 size, Color colour);

// Sizes a renderer the content already made, and gives its materials a colour under the name the
// customer's looks use, unless they have one: what a look colours later shows over it.
void fitShape(Renderer& renderer, Vec3 size, Color colour);

} // namespace tressel
