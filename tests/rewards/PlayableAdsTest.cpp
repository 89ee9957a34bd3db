/*
 * Checks that PlayableAds turns its bar around the target at a steady rate, keeps its distance and
 * then stays stopped.
 */
#include "services/ServicesFixture.h"

#include "rewards/PlayableAds.h"

namespace tressel {
namespace {

class PlayableAdsTest : public ServicesFixture {};

TEST_F(PlayableAdsTest, SwingsAboutItsPointAtAHundredDegreesASecondUntilNearlyHalfATurn) {
    GameObject* pivot = engine.createObject("pivot");
    pivot->setPosition({100, 0, 0});
    GameObject* bar = engine.createObject("bar");
    bar->setPosition({200, 0, 0});
    auto* swing = engine.createObject("indicator")->addComponent<PlayableAds>();
    swing->bar = bar;
    swing->target = pivot;
    steps(54); // 0.9 s: 90 degrees
    // The bar starts 100 to the right of the pivot, so a quarter turn brings it straight above, to
    // (100, 100).
    EXPECT_NEAR(bar->position().x, 100, 0.5f);
    EXPECT_NEAR(bar->position().y, 100, 0.5f);
    EXPECT_NEAR(bar->rotation().toEuler().z, 90, 0.5f);
    steps(600);
    // Stops once the rotation's z component reaches 0.99 (about 163 degrees), well short of a turn.
    EXPECT_GE(bar->rotation().z, 0.99f);
    EXPECT_NEAR((bar->position() - pivot->position()).length(), 100, 0.5f) << "it turns about the point";
    const Vec3 stoppedAt = bar->position();
    steps(60);
    // Compared exactly, without a tolerance: once stopped, another second must not move it at all.
    EXPECT_EQ(bar->position(), stoppedAt);
}

} // namespace
} // namespace tressel
