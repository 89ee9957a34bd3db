#pragma once

#include "localization/TextEngineLabel.h"

namespace tressel {

// A label on text-engine text placed in the 3D scene.
class LocalizedLabelSceneText : public TextEngineLabel {};

} // namespace tressel
