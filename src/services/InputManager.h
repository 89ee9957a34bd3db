#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tressel {

// The one pointer as three shared drag events for the mini-games' tools, plus the game-wide
// free-painting flag. One instance serves the whole run and survives scene changes; a second
// one logs a warning and removes itself. Frames with the pointer over the user interface are
// skipped entirely, so a press or release on a button never reaches the tools.
class InputManager : public Component {
public:
    static InputManager* mInstance;

    // The pointer went down; value: its position in screen pixels.
    static Event<Vec2> MouseDragStarted;
    // The pointer is held, raised every frame whether it moved or not; value:
    // (previous position - current position) / screen height, per axis.
    static Event<Vec2> MouseDragged;
    // The pointer went up; value: its position in screen pixels.
    static Event<Vec2> MouseDragEnded;

    Vec2 _lastMousePos{};
    int isFreePainting = 0; // 1 while free-painting mode is on

    // Whether free painting is on now; off while no instance exists (tests, scenes being built).
    static bool FreePainting() { return mInstance && mInstance->isFreePainting == 1; }

    // Drops every handler of the shared events, for independent runs in one process.
    static void ResetShared();

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;
};

} // namespace tressel
