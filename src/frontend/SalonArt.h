#pragma once

// The salon's furniture as its interior upgrades build it, and the shower's running water.

#include "frontend/DrawList.h"
#include "platform/Math.h"

#include <cstdint>

namespace tressel {

class GameObject;

// The interior pieces in the order the upgrades build them.
enum class InteriorPiece : std::uint8_t { Mirror, Armchair, Shelf, Plant, Lamp };
inline constexpr int kInteriorPieces = 5;

// Which piece an object of the salon's look is ("InteriorPiece1" is the first), or -1.
int interiorPieceOf(const GameObject& object);

// Where a piece stands in its salon's own space: its middle, and its width and height.
struct PiecePlacement {
    Vec3 at;
    float width = 1, height = 1;
};
PiecePlacement interiorPlacement(int piece);

// Draws piece over box in the look the salon's interior level (2 to 6) gives it: the higher the
// level, the richer its colours and the more detail it has.
void addInteriorPiece(DrawList& list, int piece, int level, const DrawBox& box, int object);

// Draws the shower's water while it runs: jets fanned from `from` along the unit direction `along`
// for length pixels, spreading to width at their far end, their drops moving on with the frame.
void addShowerSpray(DrawList& list, Vec2 from, Vec2 along, float length, float width, std::int64_t frame, int object);

} // namespace tressel
