#pragma once

#include "platform/Material.h"

namespace tressel {

class GameObject;
class PhaseController;

// The worked hair's straight strand mesh (six strands, each with its renderer), where washing
// leaves the final colours; none when the current hair object carries no hair model.
GameObject* StraightStrandMesh(const PhaseController& control);
// The shared material of one strand of that mesh; none when there is no such strand.
MaterialPtr StraightStrandMaterial(const PhaseController& control, int strand);

} // namespace tressel
