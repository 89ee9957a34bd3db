#pragma once

#include "platform/Component.h"

namespace tressel {

// The splash scene's starter: requests the main scene once.
class SplashScene : public Component {
public:
    void LoadMainGameScene();

    bool isRemoteReadyEventTriggered = false;

protected:
    void start() override { LoadMainGameScene(); }
};

// Loads the remote-configuration demo scene when the services kit reports its configuration.
class WaitForRemoteConfigReady : public Component {
public:
    void LoadMainGameScene();

protected:
    void awake() override;
};

} // namespace tressel
