#pragma once

#include "frontend/DrawList.h"

#include <vector>

namespace tressel {

class Engine;
class GameObject;

// What shows a newcomer what to do, drawn from the game's own tutorial objects while they are
// shown and animated by their animations: the trimming's blinking guide line along the cut, the
// hand over the hold-here and paint-here signs, the washing's and dressing's tutorial hands
// circling where to press.
// A guide line is drawn on the mesh it runs along: over it, under the tools in front of it.
struct GuideLine {
    const GameObject* mesh = nullptr;
    std::vector<DrawCommand> dashes;
};
std::vector<GuideLine> guideLines(Engine& engine, const ScreenMapping& m, DrawList& list);
void addTutorialHands(Engine& engine, const ScreenMapping& m, DrawList& list);

} // namespace tressel
