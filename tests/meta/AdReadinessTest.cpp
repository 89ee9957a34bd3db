/*
 * Exercises two components that listen to the ad service: one mirrors rewarded-ad readiness in a
 * static flag, the other is a single controller that hears banner heights. The tests raise the
 * service's events by hand and then look at the static state, the handler lists and the log.
 * Because that state is static and shared, each test begins with reset services and ends by
 * clearing everything.
 */
#include "meta/BackgroundController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shared/RewardAdsChecker.h"

#include <gtest/gtest.h>

#include <limits>

namespace tressel {
namespace {

struct AdReadiness : ::testing::Test {
    Engine engine;
    void SetUp() override { Services::reset(); }
    // The engine is a member and is destroyed only after this returns, so the statics are cleared
    // while its objects may still exist.
    void TearDown() override {
        RewardAdsChecker::ResetShared();
        BackgroundController::ResetShared();
        Services::reset();
    }
};

TEST_F(AdReadiness, FlagIsFalseUntilTheServiceReportsAndThenFollowsIt) {
    // The service may answer "ready" when asked; the flag only follows notifications.
    Services::recorder().rewardedReady = true;
    engine.createObject("checker")->addComponent<RewardAdsChecker>();
    EXPECT_FALSE(RewardAdsChecker::_isRewardReady);

    // The sequence repeats a value and then switches in both directions, so a handler that merely
    // toggled the flag would fail.
    for (bool ready : {true, true, false, true, false}) {
        Services::ads().RewardedReadyChanged.raise(ready);
        EXPECT_EQ(RewardAdsChecker::_isRewardReady, ready);
    }
}

TEST_F(AdReadiness, FlagOutlivesTheCheckerButTheCheckerStopsListening) {
    auto* checker = engine.createObject("checker")->addComponent<RewardAdsChecker>();
    Services::ads().RewardedReadyChanged.raise(true);
    engine.destroy(checker->gameObject());
    EXPECT_TRUE(RewardAdsChecker::_isRewardReady) << "screens of the next scene still read it";
    // Destroying the checker must remove its handler, or the next raise would reach a dead
    // component.
    EXPECT_FALSE(Services::ads().RewardedReadyChanged.hasHandlers());
}

TEST_F(AdReadiness, ASecondBackgroundControllerRemovesItselfLeavingOne) {
    GameObject* first = engine.createObject("bg");
    auto* kept = first->addComponent<BackgroundController>();
    GameObject* second = engine.createObject("bg");
    // Its pointer is not kept, because the component takes its own object down during set-up.
    second->addComponent<BackgroundController>();
    EXPECT_EQ(BackgroundController::Instance, kept);
    EXPECT_TRUE(second->destroyed());
    // A count of one shows that the rejected controller left no subscription behind.
    EXPECT_EQ(Services::ads().BannerStatusChanged.handlerCount(), 1u);

    // The kept one survives a scene load.
    engine.registerScene("Next", [](Engine&) {});
    engine.loadSceneNow("Next");
    EXPECT_FALSE(first->destroyed());
    EXPECT_EQ(engine.findObjectsOfType<BackgroundController>().size(), 1u);

    engine.destroy(first);
    EXPECT_EQ(BackgroundController::Instance, nullptr);
    EXPECT_FALSE(Services::ads().BannerStatusChanged.hasHandlers());
}

TEST_F(AdReadiness, BannerHeightIsOnlyTracedAndALaterControllerReplaysAKeptHeight) {
    GameObject* image = engine.createObject("backgroundImage");
    image->addComponent<UiElement>()->rect = {0, 0, 1080, 150};
    auto* controller = engine.createObject("bg")->addComponent<BackgroundController>();
    EXPECT_EQ(controller->backgroundRect.width, 0) << "no image wired yet";

    LogCapture log;
    Services::ads().BannerStatusChanged.raise(168.0f);
    EXPECT_TRUE(log.lines().empty()) << "the trace channel is off";
    EXPECT_EQ(BackgroundController::backgroundLastHeight, 0) << "the handler changes nothing";
    BackgroundController::traceBanner = true;
    Services::ads().BannerStatusChanged.raise(168.5f);
    EXPECT_TRUE(log.contains("ShowBannersBackground -> adHeight = 168.5"));
    // The first controller has to go before another is built, since a second one would remove
    // itself.
    engine.destroy(controller->gameObject());

    // Cleared so that the trace line found below can come only from the later controller.
    log.clear();
    // A height other than zero left in the static is what the next controller replays on set-up,
    // with no banner event raised.
    BackgroundController::backgroundLastHeight = 150;
    BackgroundController* later = nullptr;
    {
        // Wired before set-up, as content builds it.
        Engine::BuildScope scope(engine);
        later = engine.createObject("bg2")->addComponent<BackgroundController>();
        later->backgroundImage = image;
    }
    EXPECT_EQ(BackgroundController::Instance, later);
    EXPECT_EQ(later->backgroundRect, (Rect{0, 0, 1080, 150}));
    EXPECT_TRUE(log.contains("ShowBannersBackground -> adHeight = 150"));
}

} // namespace
} // namespace tressel
