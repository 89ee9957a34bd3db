/*
 * Checks the way from the splash into the main scene and its first state, the routing of the back
 * key, the scene loaded when the remote configuration arrives, and the choice of a test group.
 * Some tests boot the whole game through GameRunner, while the back-key and splash tests build
 * only the objects they need in a bare Engine. Scene loads and keys take effect on later frames,
 * so frames are run between a request and its check.
 */
#include "DefaultContent.h"
#include "play/GameRunner.h"
#include "flow/ABTest.h"
#include "flow/GameFlow.h"
#include "flow/GameplayState.h"
#include "flow/HubState.h"
#include "meta/CollectionState.h"
#include "meta/ItemsState.h"
#include "meta/SalonState.h"
#include "meta/SettingsState.h"
#include "meta/ToolsState.h"
#include "flow/SplashScene.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "progression/Progress.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

struct Booted : ::testing::Test {
    GameRunner runner{GameRunner::Options::seeded(1)};
    void SetUp() override {
        runner.boot();
        // Three frames take the game from the splash through the pending load into its first
        // state.
        runner.run(3);
    }
    GameFlow* flow() { return runner.engine().findObjectOfType<GameFlow>(); }
};

TEST_F(Booted, SplashLeadsToTheMainSceneAndTheHub) {
    EXPECT_EQ(runner.engine().activeSceneName(), "MainScene");
    ASSERT_NE(flow(), nullptr);
    // A new player is taken from the hub straight into the first customer.
    EXPECT_EQ(flow()->CurrentStateId(), GameState::Play);
    // One load is the splash scene at boot, the other the main scene it asks for.
    EXPECT_EQ(runner.engine().sceneLoadCount(), 2);
}

// Replaces the hub's own answer to the back key with a counter, so a test sees how often the flow
// passes the key on.
struct CountingHub : HubState {
    int backs = 0;
    bool OnBackButtonPressed() override {
        ++backs;
        return true;
    }
};

TEST(GameFlow, BackKeyReachesTheCurrentStateOncePerRelease) {
    Prefs::install(nullptr);
    // Progress is a shared instance, so without this a level left by an earlier test would decide
    // the first state.
    Progress::ResetInstance();
    Progress::Instance().SetCurrentLevel(2); // level 1 would go straight into play
    Engine engine;
    ScriptedInput input;
    engine.setInput(&input);
    CountingHub* hub = nullptr;
    GameFlow* flow = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject("GameFlow");
        hub = o->addComponent<CountingHub>();
        o->addComponent<GameplayState>();
        o->addComponent<ItemsState>();
        o->addComponent<ToolsState>();
        o->addComponent<SalonState>();
        o->addComponent<SettingsState>();
        o->addComponent<CollectionState>();
        flow = o->addComponent<GameFlow>();
    }
    EXPECT_EQ(flow->CurrentStateId(), std::nullopt) << "nothing is entered before start";
    InputFrame held;
    held.keysHeld = {Key::Escape};
    // The key is held for three queued frames, and the fourth, with nothing queued, is the
    // release. The count is therefore 0 after three frames, 1 after the fourth, and still 1 after
    // five idle ones.
    for (int i = 0; i < 3; ++i) input.queue(held);
    engine.run(3);
    EXPECT_EQ(flow->CurrentStateId(), GameState::Hub);
    EXPECT_EQ(hub->backs, 0) << "not on press, not while held";
    engine.run(1);
    EXPECT_EQ(hub->backs, 1);
    engine.run(5);
    EXPECT_EQ(hub->backs, 1);

    // A meta state answers the key by going back to the hub.
    flow->_SwitchState(GameState::Settings);
    // The tap takes two frames, a press and then the release that counts. The hub's counter stays
    // at 1 because Settings, the current state, took the key.
    input.tapKey(Key::Escape);
    engine.run(2);
    EXPECT_EQ(flow->CurrentStateId(), GameState::Hub);
    EXPECT_EQ(hub->backs, 1);
}

TEST(SplashScene, RequestsTheMainSceneOnlyOnce) {
    Engine engine;
    registerDefaultContent(engine);
    auto* splash = engine.createObject("Splash")->addComponent<SplashScene>();
    splash->LoadMainGameScene();
    EXPECT_TRUE(splash->isRemoteReadyEventTriggered);
    EXPECT_TRUE(engine.sceneLoadPending());
    EXPECT_EQ(engine.activeSceneName(), "") << "the load completes on a later frame";
    engine.step();
    EXPECT_EQ(engine.activeSceneName(), "MainScene");
    EXPECT_EQ(engine.sceneLoadCount(), 1);

    // A new splash whose flag is already set must not ask again, so two more frames leave the load
    // count at 1.
    auto* again = engine.createObject("Splash2")->addComponent<SplashScene>();
    again->isRemoteReadyEventTriggered = true;
    again->LoadMainGameScene();
    engine.run(2);
    EXPECT_EQ(engine.sceneLoadCount(), 1);
}

TEST(RemoteConfig, WaitingComponentLoadsTheDemoSceneWhenConfigArrives) {
    GameRunner runner(GameRunner::Options::seeded(1));
    runner.boot();
    runner.run(2);
    runner.engine().createObject("waiter")->addComponent<WaitForRemoteConfigReady>();
    // Raising the event only requests the scene; the frames after it let the load complete.
    Services::RemoteConfigReady().raise();
    runner.run(2);
    EXPECT_EQ(runner.engine().activeSceneName(), "QX_RemoteConfig_DemoMainScene");
    // The waiter went with the main scene; raising again must not reach it.
    Services::RemoteConfigReady().raise();
    runner.run(2);
}

TEST(ABTest, SelectingAGroupClearsTheStoreButKeepsTheRenderPipelineKey) {
    GameRunner runner(GameRunner::Options::seeded(1));
    runner.store().setString("LWRP-material-upgrader", "v2");
    runner.store().setString("progress", "{\"currency\":50}");
    runner.store().setInt("STE_Count", 4);
    auto* ab = runner.engine().createObject("ab")->addComponent<ABTest>();
    // The group number is static and belongs to no single component, so 1 is what holds before any
    // selection.
    EXPECT_EQ(ABTest::GROUP_NO, 1);

    struct Case {
        const char* label;
        int group;
    };
    // Spaces around a number are accepted, so " -12 " gives -12. The last three labels are refused
    // and leave the group as it was, which is why they expect the -12 of the case before them; the
    // order of the cases matters.
    for (Case c : {Case{"3", 3}, Case{" -12 ", -12}, Case{"40000", -12}, Case{"two", -12}, Case{"", -12}}) {
        ab->SelectGroup(c.label);
        EXPECT_EQ(ABTest::GROUP_NO, c.group) << "label '" << c.label << "'";
        EXPECT_FALSE(runner.store().hasKey("progress"));
        EXPECT_FALSE(runner.store().hasKey("STE_Count"));
        EXPECT_EQ(runner.store().getString("LWRP-material-upgrader"), "v2");
    }
}

} // namespace
} // namespace tressel
