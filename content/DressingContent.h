#pragma once

namespace tressel {

class AccessoriesState;
class HairExtensionState;
class HairPropsState;
class PlayPhasesControl;
struct ServicesObjects;

// Registers what the accessory, extension and prop steps load by path: icons, choice buttons.
void registerDressingResources();

// Builds the accessory, extension and prop mini-games into the step objects and panels their
// phase states show.
void buildAccessoryStep(AccessoriesState& state, PlayPhasesControl& control, const ServicesObjects& services);
void buildHairExtensionStep(HairExtensionState& state, PlayPhasesControl& control, const ServicesObjects& services);
void buildHairPropsStep(HairPropsState& state, PlayPhasesControl& control, const ServicesObjects& services);

} // namespace tressel
