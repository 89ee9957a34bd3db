#pragma once

namespace tressel {

class Engine;
class GameObject;
struct ServicesObjects;
class ConfirmationUi;

// Registers the templates the level loop loads by path: hair, customers, the turning figure,
// the progress tab.
void registerLevelLoopTemplates();

// Builds the hub, play and reward parts of the main scene and wires them to the GameFlow object.
void buildLevelLoop(Engine& engine, GameObject* gameFlow, GameObject* canvas, const ServicesObjects& services,
                    ConfirmationUi* confirmation);

} // namespace tressel
