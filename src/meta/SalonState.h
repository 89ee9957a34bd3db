#pragma once

#include "meta/MetaScreenState.h"

namespace tressel {

// The salon upgrades screen. Its screen comes with the screen's own logic; for now it returns to the hub on the back key.
class SalonState : public MetaScreenState {};

} // namespace tressel
