#pragma once

#include "meta/MetaScreenState.h"

namespace tressel {

// The items popup screen. Its screen comes with the screen's own logic; for now it returns to the hub on the back key.
class ItemsState : public MetaScreenState {};

} // namespace tressel
