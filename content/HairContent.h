#pragma once

#include <array>

namespace tressel {

class GameObject;
class PlayPhasesControl;
class TrimmingState;
struct ServicesObjects;
struct Texture;

// The hair textures are one strand's image, roots in row 0: texels with alpha above 0 are hair.
// A strand's top part is its first kHairTopRows rows, the bottom part the rest.
inline constexpr int kHairTextureSize = 64;
inline constexpr int kHairTopRows = kHairTextureSize / 2;

// Hair texels (alpha above 0) in rows rowBegin up to but not including rowEnd.
int countHairTexels(const Texture& texture, int rowBegin, int rowEnd);

// Registers the twenty base-colour textures and one hair template per cut in both folders
// ("Prefab/Hair/HairCut/Type1/" and ".../Type2/"), whose strand counters are counted from the
// textures painting starts from.
void registerHairContent();

// Fills in the trimming panel and step objects of the main scene: the cut buttons, praise
// messages, progress bar, tutorial sign and Next button; the scissors with their animations,
// hair bits, sound and fly-out point.
void buildTrimming(TrimmingState& state, PlayPhasesControl& control, const ServicesObjects& services);

} // namespace tressel
