#pragma once

#include "platform/KeyValueStore.h"

namespace tressel {

// Where the game reaches the key-value store. The runner installs the store of its choice
// (the SQLite file in the program); until then an in-memory store serves.
class Prefs {
public:
    static KeyValueStore& store();
    // nullptr goes back to the built-in in-memory store (which is emptied).
    static void install(KeyValueStore* store);
    // Commits the installed store: the engine calls it at the end of every frame, at a scene
    // load and at quit, so everything set in one frame is stored together or not at all.
    static bool commit() { return store().commit(); }
};

} // namespace tressel
