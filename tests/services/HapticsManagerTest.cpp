/*
 * Checks the pulse guard that callers and the haptics manager share through isVibrating, and the
 * strength of the single impacts. A caller raises the flag and then calls VibrateStart; the
 * manager plays a medium impact and lowers the flag when the pulse time is over, which lets the
 * next request in. The tests read the results from the haptics journal, which the fixture empties
 * before and after each test. The other cases end a pulse early by restarting, stopping or hiding,
 * and check who clears the flag.
 */
#include "ServicesFixture.h"

#include "platform/Log.h"
#include "services/HapticsManager.h"

#include <functional>
#include <vector>

namespace tressel {
namespace {

// A tool held down: asks for a pulse every frame with the callers' guard.
struct DraggingTool : Component {
    HapticsManager* haptics = nullptr;
    int asked = 0;

protected:
    void update() override {
        if (haptics->isVibrating) return;
        // The flag must go up before the call, since VibrateStart does nothing while it is down.
        haptics->isVibrating = true;
        ++asked;
        haptics->VibrateStart();
    }
};

class HapticsManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        GameObject* o = engine.createObject("Haptics");
        haptics = o->addComponent<HapticsManager>();
        haptics->vibration = o->addComponent<HapticFeedback>();
    }

    std::vector<float> pulseTimes() const {
        std::vector<float> out;
        for (const HapticEvent& e : Haptics::journal()) out.push_back(e.time);
        return out;
    }

    HapticsManager* haptics = nullptr;
};

TEST_F(HapticsManagerTest, ADraggingFingerGetsSpacedMediumPulsesThatNeverOverlap) {
    auto* tool = engine.createObject("Tool")->addComponent<DraggingTool>();
    tool->haptics = haptics;
    steps(60);

    const std::vector<float> times = pulseTimes();
    // Sixty steps are about one second. At the longest gap allowed below, 0.075 + 2/60 = 0.108 s,
    // nine pulses still fit, so eight is a cautious minimum.
    ASSERT_GE(times.size(), 8u);
    EXPECT_EQ(Haptics::count(HapticImpact::Medium), times.size());
    EXPECT_EQ(static_cast<std::size_t>(tool->asked), times.size());
    const float frame = 1.0f / 60;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        // The lower bound proves that pulses do not overlap. The upper one leaves two frames of
        // slack, because a pulse can end only on a frame and the tool may not ask again until the
        // frame after. The 1e-4 absorbs float rounding.
        EXPECT_GE(gap, HapticsManager::kPulseSeconds - 1e-4f) << "pulse " << i;
        EXPECT_LE(gap, HapticsManager::kPulseSeconds + 2 * frame + 1e-4f) << "pulse " << i;
    }
}

TEST_F(HapticsManagerTest, ARestartedPulseOwnsTheFlagUntilItsOwnEnd) {
    haptics->isVibrating = true;
    haptics->VibrateStart();
    steps(3);
    // Restarting mid-pulse cancels the first: the flag clears 0.075 s after the second start.
    haptics->VibrateStart();
    // Six frames, 0.1 s, have now passed since the first start, beyond its 0.075 s, but only 0.05
    // s since the second. Three more frames bring the second to 0.1 s and the flag drops.
    steps(3);
    EXPECT_TRUE(haptics->isVibrating) << "the first pulse's end must not clear the flag";
    steps(3);
    EXPECT_FALSE(haptics->isVibrating);
    EXPECT_EQ(Haptics::count(HapticImpact::Medium), 2u);

    // Asked for without the flag: nothing.
    haptics->VibrateStart();
    EXPECT_EQ(Haptics::count(HapticImpact::Medium), 2u);

    // Stopped: the flag clears at once and the stopped pulse never touches it again.
    haptics->isVibrating = true;
    haptics->VibrateStart();
    haptics->VibrateStop();
    EXPECT_FALSE(haptics->isVibrating);
    haptics->isVibrating = true; // a caller's guard, without a pulse of its own yet
    // Ten frames, about 0.17 s, go well past the point where the stopped pulse would have ended.
    steps(10);
    EXPECT_TRUE(haptics->isVibrating);
}

TEST_F(HapticsManagerTest, HidingMidPulseDoesNotLeaveTheFlagStuck) {
    haptics->isVibrating = true;
    haptics->VibrateStart();
    haptics->gameObject()->setActive(false);
    haptics->gameObject()->setActive(true);
    EXPECT_FALSE(haptics->isVibrating);
}

TEST_F(HapticsManagerTest, AskedForWhileHiddenTheFlagClearsSoTheNextAskWorks) {
    LogCapture quiet;
    haptics->gameObject()->setActive(false);
    haptics->isVibrating = true;
    haptics->VibrateStart();
    EXPECT_FALSE(haptics->isVibrating) << "no pulse can run hidden: the callers' guard must not stay shut";
    haptics->gameObject()->setActive(true);
    auto* tool = engine.createObject("Tool")->addComponent<DraggingTool>();
    tool->haptics = haptics;
    // A third of a second is room for at least two pulses, so a second one proves that the flag
    // was cleared again after the first.
    steps(20);
    EXPECT_GE(Haptics::count(HapticImpact::Medium), 2u);
}

TEST_F(HapticsManagerTest, SingleImpactsHaveTheirStrength) {
    const std::vector<std::pair<std::function<void()>, HapticImpact>> cases = {
        {[this] { haptics->PlayLightImpact(); }, HapticImpact::Light},
        {[this] { haptics->PlayMediumImpact(); }, HapticImpact::Medium},
        {[this] { haptics->PlayHardImpact(); }, HapticImpact::Heavy},
    };
    for (const auto& [call, impact] : cases) {
        Haptics::clearJournal();
        call();
        ASSERT_EQ(Haptics::journal().size(), 1u);
        EXPECT_EQ(Haptics::journal()[0].impact, impact);
    }

    haptics->vibration = nullptr; // not wired in the scene: silent, not a crash
    haptics->PlayHardImpact();
    // With the flag up, VibrateStart gets past its guard and has to cope with the missing
    // component itself.
    haptics->isVibrating = true;
    haptics->VibrateStart();
    // The one entry left is the heavy impact of the last case above; the two calls added nothing.
    EXPECT_EQ(Haptics::journal().size(), 1u);
}

} // namespace
} // namespace tressel
