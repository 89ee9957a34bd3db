#pragma once

namespace tressel {

class Engine;
class GameObject;
class CameraManager;
class PlayPhasesControl;

// Registers what the reward screens load by path: the flying coin, the present box's contents,
// the tool pictures and the screens' sounds.
void registerRewardScreenResources();

// Builds the reward phases and their screens under canvas, wired to the visit's controller and
// the coins header they pay into; returns the object that holds the reward states.
GameObject* buildRewardScreens(Engine& engine, GameObject* canvas, GameObject* salon, GameObject* coinsHeader,
                               PlayPhasesControl* playPhases, CameraManager* camera);

} // namespace tressel
