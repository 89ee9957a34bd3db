/*
 * Builds the complete set of services as a scene would and checks that they work together: one
 * camera view shown and live, background music playing, clips loadable and haptics answering. It
 * then builds the set a second time and checks that the first audio controller and input manager
 * remain.
 */
#include "ServicesFixture.h"

#include "ServicesContent.h"

#include "platform/CameraRig.h"
#include "platform/Log.h"
#include "services/AudioController.h"
#include "services/CameraManager.h"
#include "services/HapticsManager.h"

namespace tressel {
namespace {

class ServicesContentTest : public ServicesFixture {};

TEST_F(ServicesContentTest, BuildsLiveServicesAndKeepsThemAcrossAReload) {
    engine.registerScene("Main", [](Engine& e) { buildServices(e, e.createObject("Scene")); });
    ASSERT_TRUE(engine.loadSceneNow("Main"));
    // Only the two services that outlive a rebuild are noted here, to be compared with the second
    // result.
    ServicesObjects first;
    first.audioController = AudioController::instance;
    first.inputManager = InputManager::mInstance;
    ASSERT_NE(first.audioController, nullptr);
    ASSERT_NE(first.inputManager, nullptr);

    // The blend controller has no live camera to check until it has run a frame.
    engine.step();
    auto* manager = engine.findObjectOfType<CameraManager>();
    ASSERT_NE(manager, nullptr);
    int shown = 0;
    for (GameObject* v : manager->views()) {
        ASSERT_NE(v, nullptr);
        shown += v->activeSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    ASSERT_NE(manager->blendController, nullptr);
    EXPECT_EQ(manager->blendController->liveCamera()->gameObject(), manager->cam_Hub);
    EXPECT_TRUE(first.audioController->backgrndAudioSource->isPlaying());
    ASSERT_NE(Resources::load<AudioClip>(clips::kScissors), nullptr);

    auto* haptics = engine.findObjectOfType<HapticsManager>();
    ASSERT_NE(haptics, nullptr);
    haptics->PlayHardImpact();
    EXPECT_EQ(Haptics::count(HapticImpact::Heavy), 1u);

    // Built again: the surviving services stay, the new copies remove themselves, and the
    // clips the sources hold are the same objects.
    const AudioClip* music = first.audioController->backgrndAudioSource->clip;
    LogCapture log;
    // This second build has no parent object. It must hand back the surviving instances and not
    // the copies that have just removed themselves.
    ServicesObjects again = buildServices(engine, nullptr);
    EXPECT_EQ(again.audioController, first.audioController);
    EXPECT_EQ(again.inputManager, first.inputManager);
    EXPECT_EQ(Resources::load<AudioClip>(clips::kBackgroundMusic), music);
    EXPECT_TRUE(log.contains("More then one InputManager"));
    // One more frame shows that the engine still runs after the duplicates are gone.
    engine.step();
}

} // namespace
} // namespace tressel
