/*
 * Sends the two animation events by name to objects that carry the component and checks that one
 * hides its object, the other destroys it, and the parent stays untouched.
 */
#include "ServicesFixture.h"

#include "services/SelfDestroy.h"

namespace tressel {
namespace {

class SelfDestroyTest : public ServicesFixture {};

TEST_F(SelfDestroyTest, AnimationEventsHideOrRemoveTheCarrier) {
    GameObject* parent = engine.createObject("parent");
    GameObject* hidden = engine.createObject("hidden", parent);
    hidden->addComponent<SelfDestroy>();
    GameObject* gone = engine.createObject("gone", parent);
    gone->addComponent<SelfDestroy>();
    // The reference turns false once its object is destroyed, so the test never has to follow the
    // raw pointer.
    Ref<GameObject> goneRef(gone);

    hidden->sendAnimationEvent("DeActivate");
    gone->sendAnimationEvent("SelfDest");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(parent->activeSelf()) << "only the carrier itself";
    engine.step();
    EXPECT_EQ(parent->find("hidden"), hidden);
}

} // namespace
} // namespace tressel
