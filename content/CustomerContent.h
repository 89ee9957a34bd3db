#pragma once

#include "platform/Math.h"

namespace tressel {

// Where a customer figure wears its accessory, from the figure's origin: on the side of her head.
inline constexpr Vec3 kAccessorySeat{0.18f, 0.22f, -0.04f};

class GameObject;

// Registers the dress textures the customer figures load by path, and the request bubble's
// picture of an open pattern.
void registerCustomerResources();

// Builds the customer figure's parts under root and wires them to its Character: arriving and
// final hair, forehead hair, dresses, accessories, extensions, props, and the VIP extras
// (sunglasses, jewellery, handbag and scarf; the handbag and scarf are worn only by VIPs).
void buildCustomerFigure(GameObject& root, bool vip);

// The same parts for the celebration's turning figure, wired to its TurningCharacter.
void buildTurningFigure(GameObject& root);

} // namespace tressel
