#pragma once

namespace tressel {

class Engine;

// Registers the game's scenes ("SplashScene", "MainScene", "QX_RemoteConfig_DemoMainScene")
// and resources with the engine: the object layouts and values a scene editor would hold.
void registerDefaultContent(Engine& engine);

} // namespace tressel
