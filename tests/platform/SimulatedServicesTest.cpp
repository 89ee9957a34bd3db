/*
 * Exercises a simulated service kit under its three advertisement policies, with an engine's
 * frames as its clock. Requests go in through the global services or the kit itself, and answers
 * come back through callbacks as frames pass; the transcript records what happened for exact
 * comparison. Equal seeds must give equal transcripts, and the kit must leave the game's own
 * random numbers alone. The later tests cover writing the transcript out, destroying kit and
 * engine in either order, and running inside the whole game.
 */
#include "platform/SimulatedServices.h"

#include "play/GameRunner.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace tressel {
namespace {

using Policy = SimulatedServices::Policy;

// An engine with the kit installed and attached, its transcript timed by that engine.
struct Kit {
    Engine engine{Engine::Settings{3, 60}};
    ServiceTranscript transcript;
    // Declared last, so it is destroyed first, while the engine and transcript it uses still
    // exist.
    SimulatedServices kit;

    Kit(Policy policy, std::uint64_t seed) : kit(policy, seed, transcript) {
        // The clock keeps a pointer to this object's engine, so a Kit has to stay where it was
        // built. It is set before the kit is installed, so that no line is recorded without it.
        // Dividing the ticks by a million gives seconds.
        transcript.setClock([e = &engine] {
            return std::pair<std::int64_t, double>{e->clock().frame, static_cast<double>(e->clock().gameTicks) / 1e6};
        });
        kit.install();
        kit.attach(engine);
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 4.9 s gives 294 frames even if the
    // product comes out just under 294.
    void seconds(double s) { engine.run(static_cast<std::int64_t>(s * 60 + 0.5)); }
};

// The services are global, so they are reset before and after each test to keep an installed kit
// or old lines from reaching the next one.
struct SimulatedKit : ::testing::Test {
    void SetUp() override { Services::reset(); }
    void TearDown() override { Services::reset(); }
};

TEST_F(SimulatedKit, PolicyNames) {
    for (Policy p : {Policy::Ready, Policy::None, Policy::Flaky})
        EXPECT_EQ(SimulatedServices::policyFromName(SimulatedServices::policyName(p)), p);
    // An unknown name gives nullopt rather than falling back to some policy, and case matters.
    EXPECT_EQ(SimulatedServices::policyFromName("Ready"), std::nullopt);
    EXPECT_EQ(SimulatedServices::policyFromName(""), std::nullopt);
}

TEST_F(SimulatedKit, ReadyAnnouncesItselfAndRewardsOnlyAfterTheAdvertisementRan) {
    Kit k(Policy::Ready, 1);
    EXPECT_EQ(&Services::ads(), &k.kit);
    std::vector<bool> readiness;
    std::vector<float> banners;
    auto c1 = k.kit.RewardedReadyChanged.add([&](bool r) { readiness.push_back(r); });
    auto c2 = k.kit.BannerStatusChanged.add([&](float h) { banners.push_back(h); });
    k.seconds(2);
    EXPECT_EQ(readiness, std::vector<bool>{true});
    EXPECT_EQ(banners, std::vector<float>{150.0f});
    // At 60 frames a second, frame 60 is t 1.0. Being the front line, it also shows that nothing
    // was recorded earlier.
    EXPECT_EQ(k.transcript.lines().front(), R"({"frame":60,"t":1.0,"call":"RewardedReadyChanged","ready":true})");

    std::optional<bool> result;
    Services::ads().ShowRewarded("vipHub", [&](bool earned) { result = earned; });
    EXPECT_FALSE(result) << "never inside the call";
    EXPECT_TRUE(k.kit.adShowing());
    // The advertisement takes about 5 s: no answer after 4.9 s, an answer by 5.1 s.
    k.seconds(4.9);
    EXPECT_FALSE(result);
    k.seconds(0.2);
    EXPECT_EQ(result, true);
    EXPECT_TRUE(Services::ads().IsRewardedReady());

    bool continued = false;
    Services::ads().ShowInterstitial("postLevel", [&] { continued = true; });
    // An interstitial is shorter, about 3 s, and is bracketed in the same way.
    k.seconds(2.9);
    EXPECT_FALSE(continued);
    k.seconds(0.2);
    EXPECT_TRUE(continued);
    k.seconds(30);
    // Still the one notice from the start: showing an advertisement to its end did not toggle
    // readiness under this policy.
    EXPECT_EQ(readiness.size(), 1u);
    EXPECT_EQ(banners.size(), 1u) << "the banner shows once";
}

TEST_F(SimulatedKit, NoneIsNeverReadyAndLetsPlayContinueAtOnce) {
    Kit k(Policy::None, 1);
    int notifications = 0;
    auto c1 = k.kit.RewardedReadyChanged.add([&](bool) { ++notifications; });
    auto c2 = k.kit.BannerStatusChanged.add([&](float) { ++notifications; });
    k.seconds(60);
    EXPECT_EQ(notifications, 0);
    EXPECT_FALSE(Services::ads().IsRewardedReady());

    std::optional<bool> result;
    bool continued = false;
    Services::ads().ShowRewarded("tipJar", [&](bool earned) { result = earned; });
    Services::ads().ShowInterstitial("postTrimming", [&] { continued = true; });
    // Even with nothing to show, both requests are answered within a frame, so a caller that waits
    // for its callback is not left hanging.
    k.engine.step();
    EXPECT_EQ(result, false);
    EXPECT_TRUE(continued);
}

TEST_F(SimulatedKit, AnAdvertisementRequestedWhileOneIsShowingIsNotShown) {
    Kit k(Policy::Ready, 1);
    k.seconds(1);
    std::vector<bool> results;
    Services::ads().ShowRewarded("a", [&](bool e) { results.push_back(e); });
    Services::ads().ShowRewarded("b", [&](bool e) { results.push_back(e); });
    k.engine.step();
    // The refused request answers first. b gets false by the next frame, while a gets true only
    // when its own run ends, hence the order false, true below.
    EXPECT_EQ(results, std::vector<bool>{false});
    k.seconds(6);
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

// Asks for an advertisement now and then, the way screens would, for a minute of game time.
std::vector<std::string> flakyMinute(std::uint64_t seed, int* earned = nullptr, int* missed = nullptr) {
    Kit k(Policy::Flaky, seed);
    for (int i = 0; i < 40; ++i) {
        k.seconds(1.5);
        if (Services::ads().IsRewardedReady())
            Services::ads().ShowRewarded("scoringState", [=](bool e) { ++*(e ? earned : missed); });
        else
            Services::ads().ShowInterstitial("postLevel", [] {});
    }
    // Lets an advertisement still open after the 40 rounds (60 s) finish, so its outcome is
    // counted and recorded.
    k.seconds(10);
    // Copies the lines out, since the transcript ends with k.
    return k.transcript.lines();
}

TEST_F(SimulatedKit, FlakyIsDeterministicUnderItsSeedAndSometimesWithholdsTheReward) {
    int earned = 0, missed = 0;
    const auto a = flakyMinute(42, &earned, &missed);
    int unused = 0;
    EXPECT_EQ(a, flakyMinute(42, &unused, &unused));
    EXPECT_NE(a, flakyMinute(43, &unused, &unused));

    int ups = 0, downs = 0;
    for (const auto& line : a) {
        ups += line.find(R"("call":"RewardedReadyChanged","ready":true)") != std::string::npos;
        downs += line.find(R"("call":"RewardedReadyChanged","ready":false)") != std::string::npos;
    }
    EXPECT_GT(ups, 2);
    // Notices mark changes of readiness, so rises and falls alternate. Each rise but the last must
    // have been followed by a fall; the last may still stand when the run ends.
    EXPECT_GE(downs, ups - 1);
    EXPECT_GT(earned, 0);
    EXPECT_GT(missed, 0);
}

TEST_F(SimulatedKit, TheKitDrawsNothingFromTheGamesRandomNumbers) {
    Random::seed(9);
    const std::uint32_t expected = Random::next();
    Kit k(Policy::Flaky, 9);
    // Puts the generator back to the state that gave the expected number. One draw by the kit
    // during the frames or requests below would shift the sequence and make the final comparison
    // fail.
    Random::seed(9);
    for (int i = 0; i < 40; ++i) {
        k.seconds(1.5);
        Services::ads().ShowRewarded("scoringState", [](bool) {});
        Services::ads().ShowInterstitial("postLevel", [] {});
    }
    // Shows the kit was changing state all the while; an idle one would pass the next check
    // without proving anything.
    EXPECT_GT(k.transcript.count("RewardedReadyChanged"), 2u);
    EXPECT_EQ(Random::next(), expected);
}

TEST_F(SimulatedKit, TranscriptIsWrittenLineByLine) {
    Kit k(Policy::Ready, 1);
    k.seconds(2);
    Services::analytics().LogCustomEvent("rvClicked", {{"lastMissionID", 3}, {"location", std::string("vipHub")}});
    const std::string path = ::testing::TempDir() + "simulated_services_transcript.jsonl";
    ASSERT_TRUE(k.kit.writeTranscript(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string expected;
    for (const auto& l : k.transcript.lines()) expected += l + "\n";
    EXPECT_EQ(text.str(), expected);
    EXPECT_NE(expected.find(R"("call":"LogCustomEvent","name":"rvClicked","params":{"lastMissionID":3,"location":"vipHub"})"),
              std::string::npos);
    std::remove(path.c_str());

    LogCapture log;
    EXPECT_FALSE(k.kit.writeTranscript(::testing::TempDir() + "no/such/dir/t.jsonl"));
    EXPECT_FALSE(log.lines().empty());
}

TEST_F(SimulatedKit, EitherTheKitOrTheEngineMayGoFirst) {
    {
        Engine engine;
        // Held by pointer so that the kit can be destroyed in the middle of the block while the
        // engine lives on.
        auto kit = std::make_unique<SimulatedServices>(Policy::Flaky, 1);
        kit->install();
        kit->attach(engine);
        {
            LogCapture log;
            // A second attach is refused; the capture takes in anything logged about it.
            EXPECT_FALSE(kit->attach(engine));
        }
        bool called = false;
        engine.run(120);
        kit->ShowInterstitial("x", [&] { called = true; });
        kit.reset();
        EXPECT_NE(dynamic_cast<RecordingServices*>(&Services::ads()), nullptr);
        EXPECT_EQ(&Services::ads(), &Services::recorder()) << "uninstalled with the kit";
        // Gives a callback left behind in the engine plenty of frames to fire after its kit is
        // gone.
        engine.run(600);
        EXPECT_FALSE(called) << "pending advertisements go with the kit";
    }
    {
        SimulatedServices kit(Policy::Ready, 1);
        {
            Engine engine;
            kit.attach(engine);
            engine.run(10);
            kit.ShowRewarded("x", [](bool) {});
        }
        // The end of the engine detaches the kit and drops the advertisement that was showing, so
        // the next request is not turned away as a second one.
        EXPECT_FALSE(kit.attached());
        EXPECT_FALSE(kit.adShowing());
        // Without a clock advertisements close at once.
        std::optional<bool> result;
        kit.ShowRewarded("y", [&](bool e) { result = e; });
        EXPECT_EQ(result, true);
    }
}

// The wiring the program uses: the kit goes in after the runner has reset the services and
// keeps its clock through the splash and main scene loads.
TEST_F(SimulatedKit, RunsInsideTheGameAcrossSceneLoads) {
    auto run = [](std::uint64_t seed) {
        GameRunner runner(GameRunner::Options::seeded(seed));
        // Declared after the runner, so the kit goes first, while the engine it is attached to
        // still exists.
        SimulatedServices kit(Policy::Flaky, seed);
        kit.install();
        kit.attach(runner.engine());
        runner.boot();
        runner.run(20 * 60);
        EXPECT_EQ(runner.engine().activeSceneName(), "MainScene");
        EXPECT_TRUE(kit.attached());
        EXPECT_EQ(Services::transcript().count("BannerStatusChanged"), 1u);
        EXPECT_GT(Services::transcript().count("RewardedReadyChanged"), 0u);
        // Returned as a copy, because the next run resets the shared transcript.
        return Services::transcript().lines();
    };
    EXPECT_EQ(run(11), run(11));
}

} // namespace
} // namespace tressel
