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
};

} // namespace tressel
