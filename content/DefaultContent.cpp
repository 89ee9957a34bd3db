#include "DefaultContent.h"

#include "flow/GameFlow.h"
#include "flow/GameplayState.h"
#include "flow/HubState.h"
#include "flow/SplashScene.h"
#include "meta/CollectionState.h"
#include "meta/ItemsState.h"
#include "meta/SalonState.h"
#include "meta/SettingsState.h"
#include "meta/ToolsState.h"
#include "platform/Engine.h"

namespace tressel {

namespace {

void buildSplashScene(Engine& engine) {
    GameObject* splash = engine.createObject("Splash");
    splash->addComponent<SplashScene>();
}

void buildMainScene(Engine& engine) {
    // The seven top-level states live on the GameFlow object, beside the flow itself.
    GameObject* flow = engine.createObject("GameFlow");
    flow->addComponent<HubState>();
    flow->addComponent<GameplayState>();
    flow->addComponent<ItemsState>();
    flow->addComponent<ToolsState>();
    flow->addComponent<SalonState>();
    flow->addComponent<SettingsState>();
    flow->addComponent<CollectionState>();
    flow->addComponent<GameFlow>();
}

void buildRemoteConfigDemoScene(Engine& engine) { engine.createObject("RemoteConfigDemo"); }

} // namespace

void registerDefaultContent(Engine& engine) {
    engine.registerScene("SplashScene", buildSplashScene);
    engine.registerScene("MainScene", buildMainScene);
    engine.registerScene("QX_RemoteConfig_DemoMainScene", buildRemoteConfigDemoScene);
}

} // namespace tressel
