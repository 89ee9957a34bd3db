#include "flow/SplashScene.h"

#include "platform/Engine.h"
#include "platform/Services.h"

namespace tressel {

void SplashScene::LoadMainGameScene() {
    if (isRemoteReadyEventTriggered) return;
    isRemoteReadyEventTriggered = true;
    gameObject()->engine().loadSceneAsync("MainScene");
}

// The handler is never removed by the game; it goes with the component at teardown so the
// process-wide event never calls into a destroyed object.
void WaitForRemoteConfigReady::awake() {
    listen(Services::RemoteConfigReady(), [this] { LoadMainGameScene(); });
}

void WaitForRemoteConfigReady::LoadMainGameScene() {
    gameObject()->engine().loadSceneAsync("QX_RemoteConfig_DemoMainScene");
}

} // namespace tressel
