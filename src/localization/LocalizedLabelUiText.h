#pragma once

#include "localization/TextEngineLabel.h"

namespace tressel {

// A label on text-engine text on the user interface.
class LocalizedLabelUiText : public TextEngineLabel {};

} // namespace tressel
