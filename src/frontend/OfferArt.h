#pragma once

// The pictures of the items the screens offer and unlock: each accessory, extension, prop and
// salon tool as a small drawing of that item (a bow, a crown, a lock in its colour, gloves in
// their colour...), so two offers side by side read as the two things they are.

#include "frontend/DrawList.h"

#include <string_view>

namespace tressel {

// Cut and Colour are the collection's entries and the pictures of a colour to come or won.
enum class OfferKind : std::uint8_t { None, Accessory, Extension, Prop, Glove, Apron, Shower, Cut, Colour };

struct Offer {
    OfferKind kind = OfferKind::None;
    int index = 0; // the item's catalogue value (a prop's number less one)
};

// The item an image's sprite pictures, read from the sprite's name as the catalogue names its
// items ("acces3", "extension2", "GloveB", "SprinklerA", a prop's number, a cut's "UC", a colour's
// "Dark_Red"); none for other sprites.
Offer offerForSprite(std::string_view spriteName);

class GameObject;

// The item a shape of the scene is once chosen: an accessory on its way to the head or on it, a
// prop on the head; none for other shapes.
Offer offerWornBy(const GameObject& object);

// Adds the item's picture, fitted into the square centred in box; an offer's on a soft round
// ground, a worn item's on none.
void addOfferPicture(DrawList& list, Offer offer, const DrawBox& box, int object, bool ground = true);

} // namespace tressel
