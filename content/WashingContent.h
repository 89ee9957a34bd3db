#pragma once

namespace tressel {

class ColoringStep;
class CombingState;
class PlayPhasesControl;
class WashingState;
struct ServicesObjects;

// Registers the washing hair templates (the six-strand model and the per-cut free-painting
// ones, with their foam patches), the white and washing base-colour textures of each cut, and
// the hair mask and hair textures the final colours use.
void registerWashingContent();

// Fills in the washing step, its panel and the salon's washing corner: the hands with their
// entry animation, fingers, foam and massage path; the shower handle with its spray and the
// volume that washes foam away; basin, taps, praise messages, glitter and the Next button.
void buildWashing(WashingState& state, PlayPhasesControl& control, ColoringStep* coloring, const ServicesObjects& services);

// Fills in the ironing step and its panel: the iron with its press and move-out animations,
// steam, per-cut heights, the path between the passes, praise messages, glitter and Next.
void buildCombing(CombingState& state, PlayPhasesControl& control, const ServicesObjects& services);

} // namespace tressel
