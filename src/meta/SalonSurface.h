#pragma once

namespace tressel {

class GameObject;
struct MaterialAsset;

// How the salon's upgrades reach the scene's drawing: a wall or floor takes a material, an
// interior piece's effects start.
namespace SalonSurface {
// Gives the object's renderer the asset's material; none leaves it without one.
void Assign(GameObject* object, const MaterialAsset* asset);
// Starts every particle system under the object.
void PlayEffects(GameObject* object);
} // namespace SalonSurface

} // namespace tressel
