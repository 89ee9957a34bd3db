#pragma once

namespace tressel {

class Engine;
class GameObject;
struct ServicesObjects;

// Registers what the hub's side screens load by path: tool and collection entry templates,
// their icons, and the salon's wall and floor materials.
void registerMetaScreenResources();

// Builds the salon upgrades, tools shop, collection and settings screens under the canvas, the
// salon's upgradeable scenery and its camera view, and wires them to their states on the
// GameFlow object. Runs after the level loop, whose hub scenery, coins header and fade it shares.
void buildMetaScreens(Engine& engine, GameObject* gameFlow, GameObject* canvas, const ServicesObjects& services);

} // namespace tressel
