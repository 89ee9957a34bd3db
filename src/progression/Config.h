/*
 * Holds the unlock rows, customer rows, upgrade prices and colour notations as compile-time
 * constants that the rules reach by index or by scanning. Progress turns currentLevel into a
 * customer row, walks an unlock table to find an item or tool, and parses the colour texts into
 * Color values. Economy copies the price arrays and the tool levels as its starting values, and
 * the price and tool queries in Progress read them from there. Position carries meaning in the
 * customer, price and colour tables, so inserting or moving an entry changes what an existing
 * index returns.
 */
#pragma once

#include "progression/CatalogueEnums.h"
#include "progression/CustomerRequest.h"
#include "progression/Item.h"
#include "progression/Tool.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace tressel {

namespace detail {
// The request rows in the column order of the table, so each row reads as one line.
constexpr CustomerRequest Req(HairStyle style, HairColor color, bool styleNamed, bool colorNamed, BaseColor base,
                              HairCut cut, int t, int c, int w, int i, int a, int e, int p, bool straight) {
    // The braces fill CustomerRequest by position, so the argument order here must follow the
    // field order of that struct. The seven flags are neighbouring ints, and swapping two of them
    // would still compile while giving customers the wrong services. Row 1 passes 1, 0, 0, 1, 0,
    // 0, 1, which sets isTrimming, isIroning and isProps and leaves the other four at 0.
    return CustomerRequest{style, color, styleNamed, colorNamed, base, cut, t, c, w, i, a, e, p, straight};
}
} // namespace detail

// The game's content as constant tables, built at compile time and never changed.
struct Config {
    // Levels in one pass; after the last one the game starts again at 1 with level_multiplier
    // one higher. The running level number is currentLevel + TOTAL_LEVELS * level_multiplier.
    static constexpr int TOTAL_LEVELS = 105;

    // Levels per milestone (the day shown to the player); every later milestone has as many
    // levels as the last entry.
    static constexpr std::array<int, 4> LEVELS_PER_MILESTONE{3, 3, 4, 5};

    // Pairs an item with the first level at which it counts as unlocked. The style and colour
    // status queries compare this number with currentLevel alone, so level_multiplier plays no
    // part in them. An item without a row is reported as locked at every level, and its unlock day
    // is 0.
    struct ItemUnlock {
        Item item;
        int level;
    };
    // The level here is the shipped value. Economy copies it into toolUnlockLevels, and the status
    // and unlock-day queries ask Economy::toolUnlockLevel for the number instead of reading this
    // field. That lookup recognises a row by its address inside the table, so hand it a reference
    // to the table's own row; a copy elsewhere falls back to this field.
    struct ToolUnlock {
        Tool tool;
        int level;
    };

    // Scanned from the top, stopping at the first match. Not sorted by level (Sombre at 5 comes
    // before Sky_Blue at 4) and the rules depend on that order, so keep it.
    static constexpr std::array<ItemUnlock, 21> ITEM_UNLOCK_LEVELS{{
        ItemUnlock{Item(HairStyle::Global), 1},
        ItemUnlock{Item(HairColor::Pink), 1},
        ItemUnlock{Item(HairColor::Purple), 1},
        ItemUnlock{Item(HairColor::Dark_Red), 1},
        ItemUnlock{Item(HairColor::Lime), 1},
        ItemUnlock{Item(HairColor::Blue), 1},
        ItemUnlock{Item(HairColor::Peach), 1},
        ItemUnlock{Item(HairColor::Brown), 1},
        ItemUnlock{Item(HairColor::Light_Brown), 1},
        ItemUnlock{Item(HairStyle::Ombre), 3},
        ItemUnlock{Item(HairStyle::Sombre), 5},
        ItemUnlock{Item(HairColor::Sky_Blue), 4},
        ItemUnlock{Item(HairStyle::Balayage), 6},
        ItemUnlock{Item(HairColor::Green), 10},
        ItemUnlock{Item(HairStyle::HalfNHalf), 13},
        ItemUnlock{Item(HairColor::Orange), 18},
        ItemUnlock{Item(HairStyle::OneTwo), 22},
        ItemUnlock{Item(HairColor::Electric_Yellow), 26},
        ItemUnlock{Item(HairColor::Lilac), 31},
        ItemUnlock{Item(HairColor::Dark_Blue), 36},
        ItemUnlock{Item(HairColor::Icy_Silver), 39},
    }};

    // Row positions are shared with Economy::toolUnlockLevels, whose size and starting values are
    // derived from this table, so a row added here gets its number there without further work.
    // Code that fills the Economy array by index does depend on the order, however. GloveD is row
    // 10, for example, so its level is read from toolUnlockLevels[10], which starts at 7.
    static constexpr std::array<ToolUnlock, 19> TOOL_UNLOCK_LEVELS{{
        ToolUnlock{Tool(HandGlove::GloveA), 1},
        ToolUnlock{Tool(HandGlove::GloveB), 1},
        ToolUnlock{Tool(HandGlove::GloveC), 1},
        ToolUnlock{Tool(Apron::ApronA), 1},
        ToolUnlock{Tool(Apron::ApronB), 1},
        ToolUnlock{Tool(Apron::ApronC), 1},
        ToolUnlock{Tool(Sprinker::SprinklerA), 1},
        ToolUnlock{Tool(Sprinker::SprinklerB), 1},
        ToolUnlock{Tool(Sprinker::SprinklerC), 1},
        ToolUnlock{Tool(Apron::ApronD), 2},
        ToolUnlock{Tool(HandGlove::GloveD), 7},
        ToolUnlock{Tool(Sprinker::SprinklerD), 11},
        ToolUnlock{Tool(Apron::ApronE), 16},
        ToolUnlock{Tool(HandGlove::GloveE), 20},
        ToolUnlock{Tool(Sprinker::SprinklerE), 24},
        ToolUnlock{Tool(Apron::ApronF), 29},
        ToolUnlock{Tool(HandGlove::GloveF), 34},
        ToolUnlock{Tool(Sprinker::SprinklerF), 38},
        ToolUnlock{Tool(Apron::ApronG), 42},
    }};

    // Row r serves the levels whose currentLevel - 1 leaves remainder r modulo 39. The rows are
    // stored as the customers were designed; levels 1-2 and VIP levels override some columns.
    static constexpr std::array<CustomerRequest, 39> CUSTOMER_REQUESTS{{
        detail::Req(HairStyle::Global, HairColor::Purple, false, false, BaseColor::Color1, HairCut::SC, 0, 1, 1, 0, 0, 0, 0, true),  // 0
        detail::Req(HairStyle::Global, HairColor::Pink, false, false, BaseColor::Color2, HairCut::SC, 1, 0, 0, 1, 0, 0, 1, true),  // 1
        detail::Req(HairStyle::Ombre, HairColor::Pink, true, false, BaseColor::Color1, HairCut::UC, 0, 1, 1, 0, 0, 1, 0, false),  // 2
        detail::Req(HairStyle::Global, HairColor::Sky_Blue, false, false, BaseColor::Color4, HairCut::VC, 1, 1, 1, 1, 0, 0, 1, true),  // 3
        detail::Req(HairStyle::Sombre, HairColor::Lime, false, true, BaseColor::Color2, HairCut::UC, 1, 1, 1, 1, 0, 1, 0, false),  // 4
        detail::Req(HairStyle::Balayage, HairColor::Blue, true, true, BaseColor::Color4, HairCut::UC, 1, 1, 1, 1, 1, 0, 0, false),  // 5
        detail::Req(HairStyle::Ombre, HairColor::Purple, true, true, BaseColor::Color1, HairCut::VC, 1, 1, 1, 1, 0, 1, 0, false),  // 6
        detail::Req(HairStyle::Balayage, HairColor::Pink, true, true, BaseColor::Color1, HairCut::UC, 1, 1, 1, 0, 1, 0, 1, false),  // 7
        detail::Req(HairStyle::Sombre, HairColor::Dark_Red, true, true, BaseColor::Color2, HairCut::UC, 1, 1, 1, 0, 0, 1, 0, false),  // 8
        detail::Req(HairStyle::Ombre, HairColor::Green, true, true, BaseColor::Color1, HairCut::VC, 1, 1, 1, 1, 0, 1, 0, false),  // 9
        detail::Req(HairStyle::Global, HairColor::Green, false, true, BaseColor::Color1, HairCut::SC, 0, 1, 1, 0, 1, 0, 0, true),  // 10
        detail::Req(HairStyle::Sombre, HairColor::Light_Brown, true, true, BaseColor::Color1, HairCut::UC, 1, 1, 1, 0, 0, 1, 0, true),  // 11
        detail::Req(HairStyle::HalfNHalf, HairColor::Green, true, true, BaseColor::Color1, HairCut::VC, 0, 1, 1, 0, 1, 0, 1, true),  // 12
        detail::Req(HairStyle::HalfNHalf, HairColor::Sky_Blue, true, true, BaseColor::Color4, HairCut::VC, 0, 1, 1, 1, 1, 0, 0, false),  // 13
        detail::Req(HairStyle::Balayage, HairColor::Green, true, true, BaseColor::Color2, HairCut::VC, 1, 1, 1, 1, 1, 0, 1, false),  // 14
        detail::Req(HairStyle::Ombre, HairColor::Orange, true, true, BaseColor::Color4, HairCut::UC, 0, 1, 1, 1, 0, 1, 0, false),  // 15
        detail::Req(HairStyle::Global, HairColor::Orange, true, true, BaseColor::Color4, HairCut::VC, 1, 1, 1, 1, 0, 0, 1, false),  // 16
        detail::Req(HairStyle::Sombre, HairColor::Purple, false, true, BaseColor::Color2, HairCut::SC, 0, 1, 1, 0, 0, 1, 0, false),  // 17
        detail::Req(HairStyle::OneTwo, HairColor::Green, true, true, BaseColor::Color1, HairCut::VC, 0, 1, 1, 0, 1, 0, 0, false),  // 18
        detail::Req(HairStyle::Balayage, HairColor::Orange, true, true, BaseColor::Color4, HairCut::UC, 1, 1, 1, 1, 1, 0, 0, true),  // 19
        detail::Req(HairStyle::Global, HairColor::Green, true, true, BaseColor::Color2, HairCut::UC, 1, 1, 1, 0, 1, 0, 0, false),  // 20
        detail::Req(HairStyle::Sombre, HairColor::Purple, true, true, BaseColor::Color1, HairCut::VC, 1, 1, 1, 0, 0, 1, 0, true),  // 21
        detail::Req(HairStyle::HalfNHalf, HairColor::Electric_Yellow, true, true, BaseColor::Color4, HairCut::VC, 0, 1, 1, 1, 1, 0, 0, false),  // 22
        detail::Req(HairStyle::OneTwo, HairColor::Electric_Yellow, true, true, BaseColor::Color2, HairCut::UC, 1, 1, 1, 1, 1, 0, 0, false),  // 23
        detail::Req(HairStyle::Sombre, HairColor::Green, true, true, BaseColor::Color4, HairCut::UC, 0, 1, 1, 1, 0, 1, 0, false),  // 24
        detail::Req(HairStyle::OneTwo, HairColor::Orange, true, true, BaseColor::Color4, HairCut::VC, 1, 1, 1, 1, 1, 0, 0, false),  // 25
        detail::Req(HairStyle::HalfNHalf, HairColor::Electric_Yellow, true, true, BaseColor::Color1, HairCut::UC, 1, 1, 1, 0, 0, 0, 0, false),  // 26
        detail::Req(HairStyle::OneTwo, HairColor::Lilac, true, true, BaseColor::Color2, HairCut::UC, 1, 1, 1, 1, 1, 0, 0, false),  // 27
        detail::Req(HairStyle::Sombre, HairColor::Lilac, true, true, BaseColor::Color2, HairCut::VC, 1, 1, 1, 0, 0, 1, 0, false),  // 28
        detail::Req(HairStyle::HalfNHalf, HairColor::Sky_Blue, true, true, BaseColor::Color1, HairCut::UC, 1, 0, 0, 1, 0, 0, 0, true),  // 29
        detail::Req(HairStyle::Balayage, HairColor::Electric_Yellow, true, true, BaseColor::Color4, HairCut::VC, 1, 1, 1, 0, 1, 0, 0, true),  // 30
        detail::Req(HairStyle::Sombre, HairColor::Lilac, false, true, BaseColor::Color1, HairCut::SC, 1, 1, 1, 0, 0, 1, 0, true),  // 31
        detail::Req(HairStyle::HalfNHalf, HairColor::Dark_Blue, true, true, BaseColor::Color1, HairCut::VC, 0, 1, 1, 1, 0, 0, 0, false),  // 32
        detail::Req(HairStyle::OneTwo, HairColor::Dark_Blue, true, true, BaseColor::Color1, HairCut::VC, 1, 1, 1, 1, 0, 0, 0, false),  // 33
        detail::Req(HairStyle::Balayage, HairColor::Green, true, true, BaseColor::Color2, HairCut::UC, 0, 1, 1, 1, 1, 0, 0, false),  // 34
        detail::Req(HairStyle::Sombre, HairColor::Lilac, true, true, BaseColor::Color4, HairCut::UC, 1, 1, 1, 1, 0, 1, 0, false),  // 35
        detail::Req(HairStyle::HalfNHalf, HairColor::Dark_Blue, true, true, BaseColor::Color1, HairCut::VC, 1, 1, 1, 0, 1, 0, 0, false),  // 36
        detail::Req(HairStyle::Ombre, HairColor::Icy_Silver, true, true, BaseColor::Color2, HairCut::UC, 1, 1, 1, 1, 0, 0, 0, false),  // 37
        detail::Req(HairStyle::Sombre, HairColor::Icy_Silver, false, true, BaseColor::Color1, HairCut::SC, 1, 1, 1, 0, 0, 1, 0, false),  // 38
    }};

    // Coins; index = upgrade level - 1, clamped to the last entry.
    static constexpr std::array<int, 3> INTERIOR_PRICES{100, 200, 300};
    // Wall level 1 costs 150, level 2 costs 250, and level 3 or higher costs 350. Economy declares
    // its matching arrays with exactly three ints and initialises them from these, so changing the
    // number of entries here stops Economy from compiling until its arrays are changed too.
    static constexpr std::array<int, 3> WALL_PRICES{150, 250, 350};
    // Floor level 2 gives index 1 and so 300, while level 7 runs past the end and stays at 400.
    static constexpr std::array<int, 3> FLOOR_PRICES{200, 300, 400};

    // HTML notation of a dye colour; "#ffffff" for a value outside the enumeration.
    static constexpr std::string_view ReturnHexColors(HairColor colorName) {
        // The index is the numeric value of the HairColor, so the entries must stay in the order
        // of the enumeration; one inserted in the middle would shift the colour of each entry
        // after it. The texts mix upper and lower case digits, which Progress::GetHexColor accepts
        // alike. They are string literals, so the returned view stays valid for the whole run of
        // the program.
        constexpr std::string_view colors[] = {
            "#CC39C9",  // Pink
            "#68361B",  // Brown
            "#B20D2A",  // Dark_Red
            "#92ec6a",  // Lime
            "#256fe8",  // Blue
            "#ecbc83",  // Peach
            "#E0A65A",  // Light_Brown
            "#AE68D1",  // Purple
            "#68D0D1",  // Sky_Blue
            "#5ab814",  // Green
            "#f18a26",  // Orange
            "#bad8d6",  // Icy_Silver
            "#efea53",  // Electric_Yellow
            "#a072cb",  // Lilac
            "#1c2986",  // Dark_Blue
            "#FF5E91",  // Cute_Pink
            "#E0A3FF",  // Subtle_Purple
            "#73F3FF",  // Aqua_Blue
            "#50E65F",  // Tree_Green
            "#DE4909",  // Just_Orange
            "#FCDC90",  // Pale_Yellow
            "#F390FC",  // Plum_Purple
        };
        // Widening to a signed 64-bit number keeps a negative value negative, so the range check
        // can reject an enumerator that was cast from a bad number, whatever the underlying type.
        const auto v = static_cast<std::int64_t>(colorName);
        // The bounds are tested before the array is touched. The table has 22 entries, so 21 still
        // gives "#F390FC", while 22 or -1 gives white and never reads outside the table.
        return (v >= 0 && v < static_cast<std::int64_t>(std::size(colors))) ? colors[v] : std::string_view{"#ffffff"};
    }

    // HTML notation with alpha of a natural hair colour. Color1 and any unknown value share the
    // default "#fef0a9FF".
    static constexpr std::string_view ReturnBaseHexColor(BaseColor colorName) {
        // These texts have nine characters, the last two being alpha, where the dye colours have
        // seven; GetHexColor takes both lengths. FF becomes an alpha of 1, so the natural colours
        // are opaque. The default branch makes every input return a well-formed text, which keeps
        // a damaged value from reaching the parser as something it must reject.
        switch (colorName) {
        case BaseColor::Color2: return "#5D2526FF";
        case BaseColor::Color3: return "#C8AD2CFF";
        case BaseColor::Color4: return "#413e2dFF";
        case BaseColor::Color5: return "#900D0DFF";
        default: return "#fef0a9FF";
        }
    }
};

} // namespace tressel
