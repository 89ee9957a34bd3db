/*
 * Registers the game's embedded data, shared resources and three scenes with the engine, and holds
 * the builders of those scenes. The main scene's builder puts the states and the flow on one
 * object, then builds localization, services, popups, the level loop and the meta screens. That
 * order matters, because the services, the canvas and the confirmation dialog are passed on to
 * later builders.
 */
#include "DefaultContent.h"

#include "EmbeddedData.h"

#include "LevelLoopContent.h"
#include "LocalizationContent.h"
#include "MetaScreensContent.h"
#include "PopupsContent.h"
#include "ServicesContent.h"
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
#include "platform/StreamingAssets.h"
#include "shared/ConfirmationUi.h"

#include <string>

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
    // The seven states are already on the object when the flow is added, so the flow can find them
    // beside it.
    flow->addComponent<GameFlow>();

    // Services first: the states and screens below are wired to them.
    buildLocalization(engine, nullptr);
    const ServicesObjects services = buildServices(engine, nullptr);
    GameObject* canvas = engine.createObject("Canvas");
    buildPopups(engine, canvas);
    // Searched for after the popups are built, since a dialog must exist to be found. The result
    // goes to the level loop.
    auto* confirmation = engine.findObjectOfType<ConfirmationUi>(true);
    buildLevelLoop(engine, flow, canvas, services, confirmation);
    buildMetaScreens(engine, flow, canvas, services);
}

void buildRemoteConfigDemoScene(Engine& engine) { engine.createObject("RemoteConfigDemo"); }

// Files under resources/ become text resources named by their path without the extension
// ("resources/localization_en.json" is "localization_en"); files under streaming/ form the
// read-only data folder.
void registerEmbeddedData() {
    for (const EmbeddedFile& f : embeddedFiles()) {
        std::string path = f.path;
        // Copied by size, so the data needs no terminating zero.
        std::string text(reinterpret_cast<const char*>(f.data), f.size);
        if (path.rfind("resources/", 0) == 0) {
            // Both prefixes are ten characters long, hence the 10 here and in the streaming
            // branch. Files under neither prefix are skipped.
            std::string name = path.substr(10);
            // A dot counts as the start of an extension only when no slash follows it, so
            // "v1.2/names" keeps its whole name.
            if (auto dot = name.find_last_of('.'); dot != std::string::npos && name.find('/', dot) == std::string::npos)
                name.erase(dot);
            Resources::addText(name, std::move(text));
        } else if (path.rfind("streaming/", 0) == 0) {
            StreamingAssets::add(path.substr(10), std::move(text));
        }
    }
}

} // namespace

// Resources come before the scenes, because the scene builders load clips and templates by path.
void registerDefaultContent(Engine& engine) {
    registerEmbeddedData();
    registerServiceClips();
    registerLevelLoopTemplates();
    registerMetaScreenResources();
    engine.registerScene("SplashScene", buildSplashScene);
    engine.registerScene("MainScene", buildMainScene);
    engine.registerScene("QX_RemoteConfig_DemoMainScene", buildRemoteConfigDemoScene);
}

} // namespace tressel
