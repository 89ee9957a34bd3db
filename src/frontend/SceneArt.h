#pragma once

// The scene's shapes drawn as what they stand for, from what the scene holds: hair as locks of
// strands shaped by their meshes (their painted texels along each lock, tapered tips, lit and
// shaded), the customer's head as a face, her neck and what she wears on her shoulders.

#include "frontend/DrawList.h"
#include "platform/Math.h"

#include <string_view>

namespace tressel {

class GameObject;

enum class SceneArt : std::uint8_t {
    None,
    Hair,      // hair, straight
    MessyHair, // hair not yet ironed: its locks wave
    Head,
    Neck,
    Dress,
    Apron, // the salon's cape over her
    Scissors,
    BrushHandle,
    Bristles, // the brush's tip, in the colour it was dipped in
    ShowerHead,
    ShowerGrip,
    Iron,
    Glove, // a hand, gloved or bare
    Wall,
    Floor,
};

// What a mesh of the scene is, read from its object's name and its parent's, as the content names them.
SceneArt sceneArtFor(const GameObject& object);

// Where a hair mesh's locks begin and end: a mesh that goes on into another (a lock's upper half,
// lengths the scissors will cut or have cut) has no tip of its own, so the two read as one lock.
struct HairEnds {
    bool root = true, tip = true;
    // The hair over the top of the head: its locks start along a dome and end in a fringe.
    bool crown = false;
    // Which lock of the hair the mesh is, so neighbouring meshes wave and shine unlike each other.
    int lock = 0;
    // How many locks the mesh is where that follows from the hair it hangs from (0: from its shape).
    int locks = 0;
};
HairEnds hairEndsOf(const GameObject& object);

// The customer's own hair, which the hair a visit works on hangs over while both are shown.
bool isWornHair(const GameObject& object);

// The colour hair's texels show a little below its roots, else fallback.
Color hairToneOf(const DrawTexture& texture, Color fallback);

// The fringe and crown the customer wears over her forehead: drawn over her face, all other hair behind it.
bool isFringe(const GameObject& object);

// Draws hair over box as locks joined into one mass: with texture >= 0 its texels (source texels
// of list.textures[texture]) run along the locks, else the locks are in color. Only the part of
// box from its left edge to shown of its width shows (a cut).
void addHair(DrawList& list, const DrawBox& box, float shown, int texture, Color color, bool messy, HairEnds ends, int object);

// Draws a part of the customer's figure over box in its colour; false for art it does not draw.
bool addFigurePart(DrawList& list, SceneArt art, const DrawBox& box, Color color, int object);

// Draws the hair over the top of a head (its box) in the hair's colour, so no scalp shows above
// her face where no fringe is worn.
void addCrown(DrawList& list, const DrawBox& head, Color hair, int object);

// Draws a wall or a floor of the salon over box in the look its upgrade level gave it (the
// material's name, "WallC" or "FloorD"; the salon as built has the first); false for other art.
bool addSalonSurface(DrawList& list, SceneArt art, const DrawBox& box, std::string_view material, int object);

// A tool or a hand: drawn over the hair it works on, even a little behind its strands.
bool isTool(SceneArt art);

// Draws a tool or a hand as its silhouette, centred at (cx, cy) with half extents rx, ry on the
// output, turned by roll (radians) in the picture's plane; false for art it does not draw.
bool addTool(DrawList& list, SceneArt art, float cx, float cy, float rx, float ry, float roll, Color color, int object);

} // namespace tressel
