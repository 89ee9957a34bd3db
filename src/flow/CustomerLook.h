#pragma once

#include "platform/Material.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tressel {

class GameObject;
class PlayPhasesControl;
struct Texture;

// What the customer figure and the celebration's turning figure share: the colour lists of the
// VIP extras and the ways of dressing hair and clothes.
namespace CustomerLook {

inline constexpr const char* kColorProperty = "_Color";
inline constexpr const char* kHairTexture = "_MainTex";
inline constexpr const char* kDressTexture = "_BaseMap";
inline constexpr const char* kDressShader = "Universal Render Pipeline/Lit";
inline constexpr float kFreePaintShininess = 0.5f;

inline constexpr std::array<const char*, 2> color_frame{"#666666", "#666666"};
inline constexpr std::array<const char*, 2> color_shade{"#7C3BE3", "#EA8644"};
inline constexpr std::array<const char*, 2> color_earing{"#F8D71B", "#F8D71B"};
inline constexpr std::array<const char*, 2> color_gems{"#CBDDFF", "#CBDDFF"};
inline constexpr std::array<const char*, 4> handbagTop{"#8C5E47", "#0E41AC", "#E9D3C5", "#E03DCC"};
inline constexpr std::array<const char*, 4> handbagMid{"#B98055", "#1149C0", "#8C5E47", "#E03DCC"};
inline constexpr std::array<const char*, 4> handbagBot{"#4C4942", "#0D3A97", "#8B5032", "#7C0A6C"};
inline constexpr std::array<const char*, 3> color_scarf{"#858585", "#858585", "#858585"};

// The entry at i, or the first one for an index outside the list (a bad recorded draw).
template <std::size_t N>
const char* pick(const std::array<const char*, N>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < N ? list[static_cast<std::size_t>(i)] : list[0];
}

// Colours material slot `slot` of the object's renderer (its own copy) with a "#RRGGBB" colour.
void colour(GameObject* object, std::size_t slot, std::string_view hex);
// Colours both stones of a pair of earrings or gems: each stone has its own material.
void colourStones(GameObject* jewellery, std::string_view hex);
// Sets a texture on every renderer at and below the object (their own copies).
void texture(GameObject* object, const char* property, const Texture* tex);
// Gives the object's renderer a new dress material copying its current one, so that a texture
// change shows on this figure only.
void ownDressMaterial(GameObject* dress);
// Every renderer at and below the object takes this material as its shared one.
void wear(GameObject* object, const MaterialPtr& material);
// Child group i (0 to 5) of a final-hair object takes strand i of the worked straight hair.
void wearStraightStrands(GameObject* hair, const PlayPhasesControl& control);
// The finished free-painted hair's material (none until washing has made it).
MaterialPtr freePaintMaterial(const PlayPhasesControl& control);
// Is free painting the way this customer was coloured?
bool freePainting();

} // namespace CustomerLook

} // namespace tressel
