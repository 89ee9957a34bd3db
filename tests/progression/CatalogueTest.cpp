/*
 * Pins the numbers and names of the catalogue enumerations and the behaviour of the two value
 * types built on them. ShapeOf turns each enumeration into a plain EnumShape, so that one loop can
 * compare enumerations of different types with a table written by hand. The remaining tests look
 * at single values: spellings and numbers in the middle, conversion from stored numbers, and Item
 * and Tool, which must remember which kind of value they hold as well as its number.
 */
#include "progression/CatalogueEnums.h"
#include "progression/Item.h"
#include "progression/PlayPhase.h"
#include "progression/Tool.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace tressel {
namespace {

struct EnumShape {
    std::string_view type;
    int count;
    std::string_view first;
    std::string_view last;
    std::string_view outOfRange;
    // A set keeps equal names once: six values of which two share a name leave five entries, and
    // the size no longer matches the count.
    std::set<std::string_view> names;
};

// Reads the names at 0, at count - 1 and at count itself. For HairCut with its six values these
// are 0, 5 and 6, the last being the first number without a name.
template <class E>
EnumShape ShapeOf(std::string_view type) {
    EnumShape s{type, EnumCount<E>, EnumName(static_cast<E>(0)), EnumName(static_cast<E>(EnumCount<E> - 1)),
                EnumName(static_cast<E>(EnumCount<E>)), {}};
    for (int i = 0; i < EnumCount<E>; ++i) s.names.insert(EnumName(static_cast<E>(i)));
    return s;
}

// Counts drive iteration and random picks; names are resource paths and text keys.
TEST(CatalogueEnums, CountsAndNamesAtBothEnds) {
    // Counts and end names are written out rather than taken from EnumCount, so adding or removing
    // a value fails here until the table is changed on purpose.
    const struct {
        EnumShape shape;
        int count;
        std::string_view first, last;
    } cases[] = {
        {ShapeOf<HairCut>("HairCut"), 6, "SC", "ShapeF"},
        {ShapeOf<HairStyle>("HairStyle"), 6, "Global", "HalfNHalf"},
        {ShapeOf<HairColor>("HairColor"), 22, "Pink", "Plum_Purple"},
        {ShapeOf<BaseColor>("BaseColor"), 5, "Color1", "Color5"},
        {ShapeOf<Accessory>("Accessory"), 10, "acces1", "acces10"},
        {ShapeOf<HairExtension>("HairExtension"), 8, "extension1", "extension8"},
        {ShapeOf<HandGlove>("HandGlove"), 6, "GloveA", "GloveF"},
        {ShapeOf<Apron>("Apron"), 7, "ApronA", "ApronG"},
        {ShapeOf<Sprinker>("Sprinker"), 6, "SprinklerA", "SprinklerF"},
        {ShapeOf<Interior>("Interior"), 6, "InteriorA", "InteriorF"},
        {ShapeOf<Wall>("Wall"), 6, "WallA", "WallF"},
        {ShapeOf<Floor>("Floor"), 6, "FloorA", "FloorF"},
        {ShapeOf<ItemStatus>("ItemStatus"), 3, "Locked", "Unclaimed"},
        {ShapeOf<PlayPhase>("PlayPhase"), 7, "Trimming", "HairProps"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape.type);
        EXPECT_EQ(c.shape.count, c.count);
        EXPECT_EQ(c.shape.first, c.first);
        EXPECT_EQ(c.shape.last, c.last);
        EXPECT_EQ(c.shape.outOfRange, "") << "a value past the end has no name";
        EXPECT_EQ(static_cast<int>(c.shape.names.size()), c.count) << "names are distinct and non-empty";
        // One nameless value would still add an entry to the set and leave its size right, so the
        // empty name is looked for separately.
        EXPECT_EQ(c.shape.names.count(""), 0u);
    }
}

// The end checks miss two middle values that change places. The numbers 11 and 15 catch a shift in
// the colours before them, and -1 covers the side below the range.
TEST(CatalogueEnums, NamesInTheMiddleKeepTheirSpelling) {
    EXPECT_EQ(EnumName(HairColor::Icy_Silver), "Icy_Silver");
    EXPECT_EQ(EnumName(HairColor::Electric_Yellow), "Electric_Yellow");
    EXPECT_EQ(EnumName(HairColor::Cute_Pink), "Cute_Pink");
    EXPECT_EQ(static_cast<int>(HairColor::Icy_Silver), 11);
    EXPECT_EQ(static_cast<int>(HairColor::Cute_Pink), 15);
    EXPECT_EQ(EnumName(PlayPhase::Combing), "Combing");
    EXPECT_EQ(EnumName(static_cast<HairStyle>(-1)), "");
}

// The limit is each enumeration's own count: 6 is refused for HairCut, which has six values, but
// is the last valid number for Apron, which has seven.
TEST(CatalogueEnums, StoredNumbersOutsideTheEnumerationGiveNone) {
    EXPECT_EQ(EnumFromValue<HairCut>(0), HairCut::SC);
    EXPECT_EQ(EnumFromValue<HairCut>(5), HairCut::ShapeF);
    EXPECT_EQ(EnumFromValue<HairCut>(6), std::nullopt);
    EXPECT_EQ(EnumFromValue<HairCut>(-1), std::nullopt);
    EXPECT_EQ(EnumFromValue<Apron>(6), Apron::ApronG);
    EXPECT_EQ(EnumFromValue<Apron>(7), std::nullopt);
}

// Global and Pink are both number 0 in their enumerations. Validity therefore cannot mean a number
// other than zero, and the two items differ only by their kind, which comparison has to take into
// account.
TEST(CatalogueItem, DefaultIsInvalidAndZeroValuesStillCount) {
    const Item none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(none.IsStyle());
    EXPECT_FALSE(none.IsColor());

    const Item global(HairStyle::Global);
    EXPECT_TRUE(global.IsValid());
    EXPECT_TRUE(global.IsStyle());
    EXPECT_FALSE(global.IsColor());
    EXPECT_EQ(global.Style(), HairStyle::Global);

    const Item pink(HairColor::Pink);
    EXPECT_TRUE(pink.IsValid());
    EXPECT_TRUE(pink.IsColor());
    EXPECT_FALSE(pink.IsStyle());
    EXPECT_NE(pink, global);
}

TEST(CatalogueItem, DisplayNamesReplaceUnderscores) {
    EXPECT_EQ(Item(HairColor::Electric_Yellow).ColorName(), "Electric Yellow");
    EXPECT_EQ(Item(HairColor::Dark_Red).ColorName(), "Dark Red");
    EXPECT_EQ(Item(HairColor::Green).ColorName(), "Green");
    EXPECT_EQ(Item(HairStyle::HalfNHalf).StyleName(), "HalfNHalf");
}

// GloveA and SprinklerA are both number 0, so the kind must be kept beside the number. An empty
// Tool has no kind and is not valid, although a tool of number 0 is.
TEST(CatalogueTool, HoldsExactlyTheKindItWasBuiltFrom) {
    EXPECT_FALSE(Tool().IsValid());

    const Tool glove(HandGlove::GloveA);
    EXPECT_TRUE(glove.IsValid());
    EXPECT_TRUE(glove.IsHand());
    EXPECT_FALSE(glove.IsApron());
    EXPECT_FALSE(glove.IsSprinkler());
    EXPECT_EQ(glove.hand(), HandGlove::GloveA);

    const Tool apron(Apron::ApronG);
    EXPECT_TRUE(apron.IsApron());
    EXPECT_FALSE(apron.IsHand());
    EXPECT_EQ(apron.Apron(), Apron::ApronG);

    const Tool sprinkler(Sprinker::SprinklerA);
    EXPECT_TRUE(sprinkler.IsSprinkler());
    EXPECT_FALSE(sprinkler.IsApron());
    EXPECT_EQ(sprinkler.Sprinkler(), Sprinker::SprinklerA);
}

} // namespace
} // namespace tressel
