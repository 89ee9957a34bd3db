/*
 * Checks the fixed game tables: unlock levels, customer requests and colour strings. Some facts
 * are asserted at compile time, which also proves that the tables can be used in constant
 * expressions. The other tests go through every row for values out of range, then set levels on a
 * Progress and compare the request it hands out with the row that should serve that level. The
 * colour tests compare the strings exactly and then run each through the Progress conversions,
 * watching the log for complaints.
 */
#include "ProgressFixture.h"

#include "platform/Log.h"
#include "progression/Config.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

// The tables are compile-time data.
static_assert(Config::ITEM_UNLOCK_LEVELS[9].level == 3);
static_assert(Config::CUSTOMER_REQUESTS[4].isExtension == 1);
static_assert(Config::ReturnHexColors(HairColor::Lilac) == "#a072cb");

TEST(Config, UnlockTablesKeepTheirLengthAndUnsortedOrder) {
    EXPECT_EQ(Config::TOTAL_LEVELS, 105);
    EXPECT_EQ(Config::ITEM_UNLOCK_LEVELS.size(), 21u);
    EXPECT_EQ(Config::TOOL_UNLOCK_LEVELS.size(), 19u);
    // The first-match scans depend on Sombre (5) standing before Sky_Blue (4).
    EXPECT_EQ(Config::ITEM_UNLOCK_LEVELS[10].item, Item(HairStyle::Sombre));
    EXPECT_EQ(Config::ITEM_UNLOCK_LEVELS[11].item, Item(HairColor::Sky_Blue));
    EXPECT_EQ(Config::ITEM_UNLOCK_LEVELS.back().level, 39);
    // A row left at its default would hold an invalid item, so this also catches gaps in the
    // table.
    for (const auto& row : Config::ITEM_UNLOCK_LEVELS) EXPECT_TRUE(row.item.IsValid());
    for (const auto& row : Config::TOOL_UNLOCK_LEVELS) EXPECT_TRUE(row.tool.IsValid());
}

TEST(Config, EveryRequestRowUsesOnlyTheThreeCutsAndBinaryServiceFlags) {
    ASSERT_EQ(Config::CUSTOMER_REQUESTS.size(), 39u);
    for (std::size_t r = 0; r < Config::CUSTOMER_REQUESTS.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto& q = Config::CUSTOMER_REQUESTS[r];
        // HairCut has six values, but requests use only these three.
        EXPECT_TRUE(q.hairCut == HairCut::SC || q.hairCut == HairCut::UC || q.hairCut == HairCut::VC);
        for (int flag : {q.isTrimming, q.isColoring, q.isWashing, q.isIroning, q.isAccessory, q.isExtension, q.isProps})
            EXPECT_TRUE(flag == 0 || flag == 1) << flag;
        // Every visit does something.
        EXPECT_GT(q.isTrimming + q.isColoring + q.isWashing + q.isIroning + q.isAccessory + q.isExtension + q.isProps, 0);
        // Going through the number catches a row whose value was cast from outside its
        // enumeration.
        EXPECT_TRUE(EnumFromValue<HairStyle>(static_cast<int>(q.hairStyle)).has_value());
        EXPECT_TRUE(EnumFromValue<HairColor>(static_cast<int>(q.hairColor)).has_value());
        EXPECT_TRUE(EnumFromValue<BaseColor>(static_cast<int>(q.baseColor)).has_value());
    }
}

class ConfigRows : public ProgressFixture {};

// Levels served by a row get that row's style, colour, base colour and cut (levels past the
// first two keep the row's flags too).
TEST_F(ConfigRows, RowsServeTheLevelsOfTheirPass) {
    // The 39 rows are used in passes, so the row index is (level - 1) % 39. Level 66 gives 65 % 39
    // = 26 and level 78 gives 77 % 39 = 38. The third pass is cut short: level 105, the last,
    // gives 104 % 39 = 26.
    const struct {
        std::size_t row;
        std::vector<int> levels;
    } cases[] = {{0, {1, 40, 79}}, {26, {27, 66, 105}}, {38, {39, 78}}};
    for (const auto& c : cases) {
        const auto& row = Config::CUSTOMER_REQUESTS[c.row];
        for (int level : c.levels) {
            SCOPED_TRACE("level " + std::to_string(level));
            P().SetCurrentLevel(level);
            const CustomerRequest got = P().GetNextCustomerRequest();
            EXPECT_EQ(got.hairStyle, row.hairStyle);
            EXPECT_EQ(got.hairColor, row.hairColor);
            EXPECT_EQ(got.baseColor, row.baseColor);
            EXPECT_EQ(got.hairCut, row.hairCut);
            if (level > 2) {
                EXPECT_EQ(got.isExtension, row.isExtension);
            }
        }
    }
    // Spot the content of those rows.
    EXPECT_EQ(Config::CUSTOMER_REQUESTS[0].hairColor, HairColor::Purple);
    EXPECT_EQ(Config::CUSTOMER_REQUESTS[26].hairStyle, HairStyle::HalfNHalf);
    EXPECT_EQ(Config::CUSTOMER_REQUESTS[38].hairColor, HairColor::Icy_Silver);
}

// The comparison is exact, so upper and lower case both matter. Hair colour 21 is Plum_Purple; 22
// and -1 lie just outside the range and fall back to white. A base colour out of range falls back
// to the string of Color1 instead.
TEST(Config, HexColourStringsKeepTheirLetterCaseAndDefaults) {
    const struct {
        std::string_view got, want;
    } cases[] = {
        {Config::ReturnHexColors(HairColor::Pink), "#CC39C9"},
        {Config::ReturnHexColors(HairColor::Icy_Silver), "#bad8d6"},
        {Config::ReturnHexColors(HairColor::Green), "#5ab814"},
        {Config::ReturnHexColors(HairColor::Plum_Purple), "#F390FC"},
        {Config::ReturnHexColors(static_cast<HairColor>(21)), "#F390FC"},
        {Config::ReturnHexColors(static_cast<HairColor>(22)), "#ffffff"},
        {Config::ReturnHexColors(static_cast<HairColor>(-1)), "#ffffff"},
        {Config::ReturnBaseHexColor(BaseColor::Color1), "#fef0a9FF"},
        {Config::ReturnBaseHexColor(static_cast<BaseColor>(5)), "#fef0a9FF"},
        {Config::ReturnBaseHexColor(BaseColor::Color4), "#413e2dFF"},
        {Config::ReturnBaseHexColor(BaseColor::Color5), "#900D0DFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Hair strings are a hash sign and six digits, seven characters; base strings carry two more for
// alpha. Those are FF, which has to come out as an alpha of 1.
TEST(Config, EveryColourStringIsAValidNotation) {
    LogCapture log;
    for (int c = 0; c < EnumCount<HairColor>; ++c) {
        const auto text = Config::ReturnHexColors(static_cast<HairColor>(c));
        EXPECT_EQ(text.size(), 7u) << text;
        // The colour itself is not used. The call is made so that a string it cannot parse shows
        // up in the captured log.
        Progress::GetHairHexColor(static_cast<HairColor>(c));
    }
    for (int b = 0; b < EnumCount<BaseColor>; ++b) {
        const auto text = Config::ReturnBaseHexColor(static_cast<BaseColor>(b));
        EXPECT_EQ(text.size(), 9u) << text;
        EXPECT_EQ(Progress::GetBaseHairHexColor(static_cast<BaseColor>(b)).a, 1.0f);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

} // namespace
} // namespace tressel
