#pragma once

#include "frontend/DrawList.h"

#include <string_view>

namespace tressel {

// Small pictures drawn from shapes, for controls and images that have no text of their own.
enum class Icon {
    None,
    Play,     // start, or watch an advertisement
    Next,
    Back,
    Skip,
    Done,
    Close,
    Settings,
    Salon,
    Tools,
    Collection,
    Items,
    Coin,
    Lock,
    Tap,      // tap here
    Hand,     // a pointing hand, its fingertip at the top
    Brush,    // paint freely
    Bands,    // a colour style's bands
    Photo,
    StraightCut,
    UCut,
    VCut,
    LayeredCut, // the cuts the collection lists beyond the three the trimming offers
    SlantCut,
    PointedCut,
    Gift, // an offer whose item is a surprise until taken
};

// The picture a control shows for what it does, read from its object's name.
Icon iconForControl(std::string_view objectName);
// The picture an image's sprite stands for, read from the sprite's name.
Icon iconForSprite(std::string_view spriteName);

// Adds the icon's commands, fitted into the square centred in box, in ink.
void addIcon(DrawList& list, Icon icon, const DrawBox& box, DrawColor ink, int object);

} // namespace tressel
