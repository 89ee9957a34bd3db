// The autoplayer collects the timed event as it comes ready, with trips to the background on the
// way; each collection is in the services transcript, in the report and in the coins, once.
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/Progress.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace tressel {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build plays 12 levels instead of 40. The tests against 40 below use this value to
// tell the two builds apart, so a new long length must be changed there too.
constexpr int kLevels = 12;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kLevels = 12;
#else
constexpr int kLevels = 40;
#endif
#else
constexpr int kLevels = 40;
#endif

TEST(TimedEventPlay, EveryCollectionAppearsOnceInTheTranscriptTheReportAndTheCoins) {
    LogCapture quiet;
    auto options = GameRunner::Options::seeded(11, {}, "ready");
    // The short run uses the smaller interval, 150 instead of 600, so that it too makes the
    // background trip asked for below.
    options.backgroundEvery = kLevels == 40 ? 600 : 150;
    options.backgroundSeconds = 120;
    GameRunner runner(options);
    runner.boot();
    std::map<std::int64_t, int> coinsByFrame;
    int last = Progress::Instance().Currency();
    // Sums the changes by frame, so several in one frame add up to one figure. The starting
    // balance is read after boot, which keeps whatever boot itself changed out of the sums.
    Connection watch = Progress::Instance().OnCurrencyChanged.add([&] {
        const int now = Progress::Instance().Currency();
        coinsByFrame[runner.engine().clock().frame] += now - last;
        last = now;
    });
    AutoPlayer player(runner, {kLevels, true});
    std::vector<nlohmann::json> reported;
    ASSERT_TRUE(player.run([&](const AutoPlayer::Visit& v) {
        for (const auto& c : v.extra.at("timedEvents")) reported.push_back(c);
    })) << player.error();
    EXPECT_GE(runner.backgroundTrips(), 1);

    std::vector<std::pair<std::int64_t, int>> claims;
    for (const auto& line : Services::transcript().lines()) {
        // The quotes are part of the search, so a longer event name that merely contains this one
        // does not match. Only matching lines are parsed.
        if (line.find("\"ShortTimedEvent_AwardClaim\"") == std::string::npos) continue;
        const auto j = nlohmann::json::parse(line);
        claims.emplace_back(j.at("frame").get<std::int64_t>(), j.at("params").at("Amount").get<int>());
    }
    ASSERT_GE(claims.size(), kLevels == 40 ? 4u : 1u) << "the event came ready several times";
    // The loop below pairs both lists by index, so their lengths must agree first.
    ASSERT_EQ(claims.size(), reported.size());
    for (std::size_t i = 0; i < claims.size(); ++i) {
        SCOPED_TRACE("collection " + std::to_string(i));
        EXPECT_EQ(reported[i].at("award"), "coins");
        EXPECT_EQ(reported[i].at("amount").get<int>(), claims[i].second);
        // A frame without any change reads as 0 here, so a collection that was never paid fails
        // too.
        EXPECT_EQ(coinsByFrame[claims[i].first], claims[i].second) << "paid in the frame of the collection";
    }
    // The shipped coin list, then the default.
    const std::vector<int> shipped{100, 150, 200, 250, 300, 400, 400, 400};
    for (std::size_t i = 0; i < claims.size() && i < shipped.size(); ++i) EXPECT_EQ(claims[i].second, shipped[i]);
}

} // namespace
} // namespace tressel
