/*
 * Runs the timed event widget through its cycle: a countdown, a claim that opens the popup, a
 * collection that grants the award, and a fresh widget for the next event. Progress between events
 * lives in the preferences store and in Progress, so tests write stored values before build() and
 * read them back afterwards. A finished cycle is recognised by widget() returning a different
 * pointer from the one kept earlier. The transcript is counted to show that an award was claimed
 * once. The countdown's text format is checked separately at the end.
 */
#include "TimedEventFixture.h"

#include "timed_event/Timer.h"

#include <algorithm>

namespace tressel {
namespace {

using EventTest = TimedEventFixture;
// The countdown cases mix this constant with literal seconds. Storing 1.0 s and expecting 1.0 s
// more holds for an interval of 2 s, so a new interval means new literals there.
constexpr float kInterval = TimedEventFixture::kInterval;

// One award: its type, the stored award number that picks it, and what the player must own
// afterwards.
struct CollectCase {
    const char* name;
    const char* awardType;
    int awardNumber;
    std::function<void()> check; // after the collection, with the award number then stored
};

// The parameter comes in through WithParamInterface because the fixture already brings the test
// base class, which TestWithParam would add a second time.
class EventCollections : public EventTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(EventCollections, GrantTheAwardOnceAndStartTheNextEventFromZero) {
    const CollectCase& c = GetParam();
    // The award number has to be stored before build(), since the event made there is chosen by
    // it.
    Prefs::store().setInt(ShortTimedEventsManager::kAwardNumber, c.awardNumber);
    build(c.awardType);
    ShortTimedEvent* first = widget();
    ASSERT_TRUE(openReward());
    EXPECT_TRUE(ShortTimedEvent::isSTEPopupActive);
    ASSERT_TRUE(tapThrough({"Popup/Collect"}));
    EXPECT_FALSE(ShortTimedEvent::isSTEPopupActive) << "touches count again once the collection began";
    std::size_t flying = 0;
    // Coins are sampled while the first widget is the current one, so its successor cannot affect
    // the maximum. There may be no widget for a moment between the two, hence the check for null
    // before the comparison.
    ASSERT_TRUE(stepUntil([&] {
        if (ShortTimedEvent* w = widget(); w == first) flying = std::max(flying, w->movingCoins());
        return widget() && widget() != first;
    }));
    c.check();
    EXPECT_EQ(awardNumber(), c.awardNumber + 1);
    EXPECT_EQ(eventLines("ShortTimedEvent_AwardClaim"), 1);
    EXPECT_EQ(liveWidgets(), 1);
    EXPECT_FLOAT_EQ(widget()->startTime, 0.0f) << "the next event counts from 0";
    EXPECT_LT(widget()->counter, 0.05f);
    // The stored start time must be gone as well. Left behind, it would give the next event a head
    // start after a restart.
    EXPECT_FALSE(Prefs::store().hasKey(ShortTimedEventsManager::kStartTime));
    // There is no lower bound here, because some of these awards pay no coins.
    EXPECT_LE(flying, 20u);
}

// With coins, award 0 pays 100 and award 9 pays the default of 400. Number 1 is used for both the
// upgrades and the skin, so there the type decides what is granted.
INSTANTIATE_TEST_SUITE_P(
    Awards, EventCollections,
    ::testing::Values(
        CollectCase{"Coins100", "Coins_Only", 0, [] { EXPECT_EQ(Progress::Instance().Currency(), 100); }},
        CollectCase{"CoinsDefault400", "Coins_Only", 9, [] { EXPECT_EQ(Progress::Instance().Currency(), 400); }},
        CollectCase{"TwoFreeUpgrades", "Upgrades", 1,
                    [] {
                        EXPECT_EQ(Prefs::store().getInt(ShortTimedEventsManager::kCurrentCoinUpgradeAward), 2);
                        EXPECT_EQ(Progress::Instance().Currency(), 0);
                    }},
        CollectCase{"GloveSkin", "Skins_Only", 1,
                    [] {
                        const Progress& p = Progress::Instance();
                        ASSERT_EQ(p.UnlockedHandGlove().size(), 1u);
                        // The skin's id is read back instead of being fixed, and the checks for
                        // the equipped glove and the saved record follow from it.
                        const int id = p.UnlockedHandGlove()[0];
                        EXPECT_GE(id, 2);
                        EXPECT_EQ(p.SelectedGlove(), id) << "equipped";
                        EXPECT_EQ(p.GloveLevel(), 2);
                        // What is promised now is the next award's skin.
                        EXPECT_EQ(Prefs::store().getString(ShortTimedEventsManager::kCurrentSkinAward), "Shower");
                        // The whole record reached the store with the list.
                        EXPECT_NE(Prefs::store().getString("progress").find("\"unlocked_handGlove\":[" + std::to_string(id)),
                                  std::string::npos);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the coins as objects in the scene as well as through the widget's own count.
TEST_F(EventTest, TwentyCoinsFlyToTheCounterAndVanishThere) {
    build();
    ASSERT_TRUE(openReward());
    ASSERT_TRUE(tapThrough({"Popup/Collect"}));
    ShortTimedEvent* w = widget();
    std::size_t most = 0;
    int made = 0;
    auto coins = [&] {
        // A coin is an image named STE_Coin directly under the canvas, which leaves out other
        // images and nested ones.
        int n = 0;
        for (Image* img : engine.findObjectsOfType<Image>())
            n += img->gameObject()->parent() == engine.find("Canvas") && img->gameObject()->name() == "STE_Coin" ? 1 : 0;
        return n;
    };
    // The collection takes 2.3 s of coins and 0.6 s of clip, 174 frames in all, so 200 frames are
    // enough to see the widget replaced.
    for (int i = 0; i < 200 && widget() == w; ++i) {
        most = std::max(most, w->movingCoins());
        made = std::max(made, coins());
        engine.step();
    }
    EXPECT_GT(most, 0u);
    EXPECT_LE(most, 20u);
    EXPECT_EQ(coins(), 0) << "every coin reached the counter";
}

// Three attempts at one collection must give one payment of 100, one step of the award number and
// one claim in the transcript.
TEST_F(EventTest, TwoQuickTapsOnCollectGrantOnce) {
    build();
    ASSERT_TRUE(openReward());
    ASSERT_TRUE(stepUntil([&] { return control("Popup/Collect") != nullptr; }));
    Button* collect = control("Popup/Collect");
    // Both taps queued before the first lands: the second comes two frames later.
    Ui::queueTap(input, *collect);
    Ui::queueTap(input, *collect);
    ShortTimedEvent* w = widget();
    // Called before another frame is stepped, so it comes ahead of both queued taps.
    w->Collect(); // and a third through the operation itself
    ASSERT_TRUE(stepUntil([&] { return widget() && widget() != w; }));
    EXPECT_EQ(Progress::Instance().Currency(), 100);
    EXPECT_EQ(awardNumber(), 1);
    EXPECT_EQ(eventLines("ShortTimedEvent_AwardClaim"), 1);
}

// A moment within the collection at which the app goes to the background, and how long it stays
// there.
struct PauseCase {
    const char* name;
    int framesAfterCollect; // the coin wait is 2.3 s (138 frames), then the 0.6 s collect clip
    double secondsAway;
};

class PauseDuringCollect : public EventTest, public ::testing::WithParamInterface<PauseCase> {};

// Going away in the middle of a collection must finish it at once: the award is there right after
// the return, without stepping the remaining wait.
TEST_P(PauseDuringCollect, CompletesTheCollectionOnce) {
    build();
    ASSERT_TRUE(openReward());
    ASSERT_TRUE(tapThrough({"Popup/Collect"}));
    ShortTimedEvent* w = widget();
    steps(GetParam().framesAfterCollect);
    ASSERT_EQ(widget(), w) << "still in the collect wait";
    engine.background(GetParam().secondsAway);
    EXPECT_EQ(awardNumber(), 1);
    EXPECT_EQ(Progress::Instance().Currency(), 100);
    ASSERT_NE(widget(), nullptr);
    EXPECT_NE(widget(), w) << "the completed widget is replaced on return";
    EXPECT_EQ(liveWidgets(), 1);
    EXPECT_FLOAT_EQ(widget()->startTime, 0.0f);
    // These 400 frames outlast the 174 of a whole collection, so a leftover from the interrupted
    // one would have paid a second time by now.
    steps(400);
    EXPECT_EQ(awardNumber(), 1) << "nothing more is counted";
    EXPECT_EQ(Progress::Instance().Currency(), 100);
    EXPECT_EQ(eventLines("ShortTimedEvent_AwardClaim"), 1);
    EXPECT_FALSE(ShortTimedEvent::isSTEPopupActive);
    // The next event runs its own countdown and pays the next award.
    ASSERT_TRUE(openReward());
    ASSERT_TRUE(tapThrough({"Popup/Collect"}));
    // The second award pays 150 on top of the first 100.
    EXPECT_EQ(Progress::Instance().Currency(), 250);
    EXPECT_EQ(awardNumber(), 2);
}

// The coin wait ends at frame 138 and the clip at 174, so 60 falls among the flying coins and 150
// inside the clip. The day away shows that the length of the absence does not change the result.
INSTANTIATE_TEST_SUITE_P(Moments, PauseDuringCollect,
                         ::testing::Values(PauseCase{"RightAfterTheTap", 0, 3}, PauseCase{"CoinsFlying", 60, 3},
                                           PauseCase{"CollectClip", 150, 3}, PauseCase{"AwayForADay", 60, 86400}),
                         [](const auto& info) { return std::string(info.param.name); });

// A negative start time or absence means that step is left out, so zero remains usable as a real
// value.
struct CountdownCase {
    const char* name;
    float storedStartTime; // < 0: none stored
    double secondsAway;    // < 0: no trip
    float expectedReadyAfter; // seconds of game time after the start (or the return)
};

class Countdown : public EventTest, public ::testing::WithParamInterface<CountdownCase> {};

// The widget is ready when its ready animation has played out and the widget can be tapped.
TEST_P(Countdown, ReadyWhenTheStoredAndAwayTimeHaveRunOut) {
    const CountdownCase& c = GetParam();
    if (c.storedStartTime >= 0) Prefs::store().setFloat(ShortTimedEventsManager::kStartTime, c.storedStartTime);
    build();
    if (c.secondsAway >= 0) {
        steps(30); // half a second of countdown first
        engine.background(c.secondsAway);
        // However long the absence, the counter must not pass the interval.
        EXPECT_LE(widget()->counter, kInterval);
    }
    // Timing starts after the trip, so the expected value is just the countdown that is still
    // left.
    const std::int64_t from = engine.clock().gameTicks;
    ASSERT_TRUE(stepUntil([&] { return control("Claim") != nullptr; }));
    const float took = Clock::toSeconds(engine.clock().gameTicks - from);
    // The ready clip (0.5 s) and a frame come after the countdown.
    EXPECT_NEAR(took, c.expectedReadyAfter + 0.5f, 0.05f);
    EXPECT_EQ(eventLines("ShortTimedEvent_CountdownEnded"), 1);
    EXPECT_EQ(liveWidgets(), 1);
}

// The short trip uses up 0.5 s of play and 1.0 s away, hence the interval minus 1.5. A start time
// at or past the end leaves nothing to wait for, but the end of the countdown is still announced
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, Countdown,
    ::testing::Values(CountdownCase{"Fresh", -1, -1, kInterval}, CountdownCase{"HalfDoneBeforeRestart", 1.0f, -1, 1.0f},
                      CountdownCase{"FinishedBeforeRestart", kInterval, -1, 0}, CountdownCase{"PastTheEndBeforeRestart", 500.0f, -1, 0},
                      CountdownCase{"ShortTripAway", -1, 1.0, kInterval - 1.5f},
                      CountdownCase{"AwayLongerThanTheRest", -1, 10.0, 0}, CountdownCase{"AwayForADay", -1, 86400.0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, TheCountdownIsStoredAtPauseAndReadAtTheNextStart) {
    build();
    steps(60);
    engine.background(0.25);
    const float stored = Prefs::store().getFloat(ShortTimedEventsManager::kStartTime, -1);
    // Sixty frames make one second, and the tolerance of 0.02 is a little more than one frame.
    EXPECT_NEAR(stored, 1.0f, 0.02f) << "the counter at the pause (resume stores the same, before the time away)";
    // A new start on the same store: time while closed does not count.
    engine.destroy(manager->gameObject()->parent());
    // The destroyed objects are flushed before the second build, so the old manager and widget are
    // gone when the new ones read the store.
    engine.flushDestroyed();
    build();
    EXPECT_FLOAT_EQ(widget()->startTime, stored);
    EXPECT_NEAR(widget()->counter, stored, 0.02f);
}

// With the popup open and nothing collected yet, a return must neither grant the award nor replace
// the widget, unlike a return during the collection.
TEST_F(EventTest, AReturnWithTheRewardPopupOpenLeavesTheWidgetAlone) {
    build();
    ASSERT_TRUE(tapThrough({"Claim"}));
    ShortTimedEvent* w = widget();
    const std::string state = w->animator()->currentState();
    engine.background(30);
    EXPECT_EQ(widget(), w);
    EXPECT_TRUE(ShortTimedEvent::isSTEPopupActive);
    EXPECT_EQ(w->animator()->currentState(), state);
    // The popup still offers what it offered, and the collection goes on from there.
    ASSERT_TRUE(tapThrough({"Popup/TapToOpen", "Popup/Collect"}));
    EXPECT_EQ(Progress::Instance().Currency(), 100);
}

TEST_F(EventTest, TheClaimShowsThePopupAndAnnouncesIt) {
    build();
    int shown = 0;
    // Subscribed before the tap, so the announcement made by the claim is counted.
    Connection c = ShortTimedEvent::STEPopupShown.add([&] { ++shown; });
    ASSERT_TRUE(tapThrough({"Claim"}));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ShortTimedEvent::isSTEPopupActive);
    EXPECT_EQ(widget()->gameObject()->siblingIndex(),
              static_cast<int>(widget()->gameObject()->parent()->childCount()) - 1)
        << "drawn over the screens";
    EXPECT_EQ(eventLines("ShortTimedEvent_AwardClaimRequest"), 1);
    const auto& lines = Services::transcript().lines();
    // The start entry is searched for by name, since other entries may come before it. Its
    // parameters are compared as one piece of text, so their order matters too.
    const auto started = std::find_if(lines.begin(), lines.end(),
                                      [](const std::string& l) { return l.find("ShortTimedEvent_Started") != std::string::npos; });
    ASSERT_NE(started, lines.end());
    EXPECT_NE(started->find(R"("params":{"missionID":1,"missionName":"1","Timer":2,"DisplayType":"Visible award","AwardType":"Coins","Amount":100})"),
              std::string::npos)
        << *started;
}

TEST(TimerText, ShowsMinutesAndSecondsRoundedUp) {
    const std::vector<std::pair<float, std::string>> cases{
        {119.5f, "02:00"}, {0.2f, "00:01"}, {0.0f, "00:01"}, {59.0f, "01:00"}, {58.99f, "00:59"}, {-5.0f, "00:00"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(Timer::Format(t), text) << t;
}

} // namespace
} // namespace tressel
