#pragma once

namespace tressel {

class ColoringState;
class GameObject;
class HubUiEvents;
class PlayPhasesControl;
struct ServicesObjects;

// Hair strands of the hair templates hang 0.5 below their root, 0.08 wide, side by side in the
// plane z = 0 (the camera looks along +z); a lift (blend shape 1 or 2 at 100) raises a strand's
// tip by 0.2 and tilts it 0.05 towards the camera. The brush hovers in front of that plane.
inline constexpr float kStrandWidth = 0.08f;
inline constexpr float kStrandLength = 0.5f;

// Makes a strand of a strand mesh paintable where it hangs and where its lifts take it, with a
// colour counter over its paintable textures.
void makePaintableStrand(GameObject& strand);
// Makes the free-painting mesh (the whole hair as one sheet) paintable, with a colour counter.
void makePaintableFreePaint(GameObject& freePaint);

// The tool skins the salon dresses in: "Prefab/Tools/ApronTextures/N" and
// "Prefab/Tools/GloveTextures/N", numbered from 1 as the progress record numbers tools.
void registerToolSkins();

// Fills in the colouring panel and step objects of the main scene: the choice screen with its
// swatch templates and controls, the step with its hands, paint tray, masks, brush colliders,
// brush tool, tip and messages, and the salon apron (beside the hair holder, which must be set).
void buildColoring(ColoringState& state, PlayPhasesControl& control, const ServicesObjects& services,
                   HubUiEvents* hubEvents);

} // namespace tressel
