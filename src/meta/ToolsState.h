#pragma once

#include "meta/MetaScreenState.h"

namespace tressel {

// The tools shop. Its screen comes with the screen's own logic; for now it returns to the hub on the back key.
class ToolsState : public MetaScreenState {};

} // namespace tressel
