#pragma once

namespace tressel {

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
