#pragma once

#include "meta/MetaScreenState.h"

namespace tressel {

// The settings screen. Its screen comes with the screen's own logic; for now it returns to the hub on the back key.
class SettingsState : public MetaScreenState {};

} // namespace tressel
