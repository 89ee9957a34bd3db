#pragma once

#include "frontend/DrawList.h"

namespace tressel {

class Engine;

// What shows a newcomer what to do, drawn from the game's own tutorial objects while they are
// shown and animated by their animations: the trimming's blinking guide line along the cut, the
// hand over the hold-here and paint-here signs, the washing's and dressing's tutorial hands
// circling where to press.
void addGuideLines(Engine& engine, const ScreenMapping& m, DrawList& list);
void addTutorialHands(Engine& engine, const ScreenMapping& m, DrawList& list);

} // namespace tressel
