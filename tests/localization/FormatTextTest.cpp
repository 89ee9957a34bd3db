/*
 * Checks that FormatText fills numbered placeholders, and that a text it cannot fill comes back
 * unchanged with a single log line.
 */
#include "localization/FormatText.h"

#include "platform/Log.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

TEST(FormatText, FillsArgumentsAndEscapes) {
    EXPECT_EQ(FormatText("day {0}", 3), "day 3");
    EXPECT_EQ(FormatText("bonus ${0}", 250), "bonus $250");
    EXPECT_EQ(FormatText("{1} of {0}, {1}", 5, "two"), "two of 5, two");
    // Doubled braces stand for literal ones, so {{0}} becomes {0} without being filled, and only
    // the last placeholder takes -7.
    EXPECT_EQ(FormatText("{{0}} is {0}", -7), "{0} is -7");
    EXPECT_EQ(FormatText("}}{{", 1), "}{");
    EXPECT_EQ(FormatText("{0}", 1234567), "1234567") << "no grouping, whatever the device";
    EXPECT_EQ(FormatText("{0}", 2.5), "2.5");
    EXPECT_EQ(FormatText("no placeholders", 1, 2), "no placeholders");
    EXPECT_EQ(FormatText("{0}日目", 12), "12日目");
}

// A translation that does not fit its arguments shows as written instead of throwing or blanking.
TEST(FormatText, BadTextsShowUnformattedAndAreLoggedOnce) {
    // Reported texts are remembered between calls, so an earlier report would otherwise suppress
    // the first log line expected below.
    ResetFormatTextReports();
    for (const char* bad : {"day {1}", "day {", "day }", "{x}", "{}", "{0:N0}", "{ 0}", "{-1}", "{99999999}"}) {
        LogCapture log;
        EXPECT_EQ(FormatText(bad, 3), bad);
        EXPECT_EQ(log.lines().size(), 1u) << bad;
        EXPECT_EQ(FormatText(bad, 3), bad);
        EXPECT_EQ(log.lines().size(), 1u) << "reported once: " << bad;
    }
    std::string why;
    // Index 1 needs two arguments and only one is given.
    EXPECT_EQ(TryFormatText("day {1}", std::vector<std::string>{"3"}, &why), std::nullopt);
    EXPECT_NE(why.find("argument 1"), std::string::npos) << why;
}

} // namespace
} // namespace tressel
