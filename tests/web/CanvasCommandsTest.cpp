// The page paints the draw list from these commands: what the list holds must reach the page, and
// what points outside the list must not.
#include "../../web/src/CanvasCommands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>

namespace tressel {
namespace {

TEST(CanvasCommands, CarryEveryKindAndDropWhatPointsOutsideTheList) {
    DrawList list;
    const std::uint8_t texels[4] = {1, 2, 3, 4};
    list.textures.push_back({texels, 1, 1, texels});
    list.texts.push_back({"日本", DrawFace::Cjk, 30, 60, 36, false});
    list.points = {{0, 0}, {10, 0}, {5, 8}};
    // Gives every command the same box and colour before set runs, so each case below states only
    // what differs, and a set that assigns the colour wins.
    auto add = [&](DrawKind kind, auto&& set) {
        DrawCommand c;
        c.kind = kind;
        c.box = {1, 2, 3, 4};
        c.color = {255, 0, 16, 128};
        set(c);
        list.commands.push_back(c);
    };
    add(DrawKind::Fill, [](DrawCommand& c) { c.radius = 6; });
    add(DrawKind::Fill, [](DrawCommand& c) { c.color2 = {0, 0, 0, 255}; });
    add(DrawKind::Ellipse, [](DrawCommand& c) { c.color = {100, 100, 100, 255}; c.shown = 0.5f; });
    add(DrawKind::Quad, [](DrawCommand& c) { c.texture = 0; c.source = {0, 0, 1, 1}; c.color = {255, 255, 255, 255}; });
    // The list holds one texture, so index 1 is the first one outside it.
    add(DrawKind::Quad, [](DrawCommand& c) { c.texture = 1; });
    add(DrawKind::Text, [](DrawCommand& c) { c.text = 0; });
    add(DrawKind::Text, [](DrawCommand& c) { c.text = 7; });
    add(DrawKind::Polygon, [](DrawCommand& c) { c.count = 3; });
    // Starts inside the three points but would need a fourth, since 1 + 3 is 4.
    add(DrawKind::Polygon, [](DrawCommand& c) { c.first = 1; c.count = 3; });
    add(DrawKind::Line, [](DrawCommand& c) { c.to = {5, 6}; c.radius = 2; });

    const auto out = nlohmann::json::parse(canvasCommands(list, 1080, 1920));
    // Ten commands go in. The quad with texture 1, the text with index 7 and the polygon from
    // point 1 are dropped, and the seven left follow the header in their old order, which fixes
    // the indices below.
    ASSERT_EQ(out.size(), 8u) << out.dump();
    EXPECT_EQ(out[0], (nlohmann::json{{"w", 1080}, {"h", 1920}}));
    // Comparing the dumped text also pins the order of the fields and the number format. The
    // outline is null because this command leaves color2 unset.
    EXPECT_EQ(out[1].dump(), R"(["fill",1.0,2.0,3.0,4.0,"#ff001080",6.0,null])");
    EXPECT_EQ(out[2][7], "#000000ff") << "the outline";
    // 100 * 1.15 is 115, hex 73; below, 100 * 0.61 is 61, hex 3d.
    EXPECT_EQ(out[3][5], "#737373ff") << "lit above";
    EXPECT_EQ(out[3][6], "#3d3d3dff") << "shaded below";
    EXPECT_EQ(out[3][7], 0.5);
    EXPECT_EQ(out[4][0], "quad");
    // The page gets the address of the texels, not a copy of them.
    EXPECT_EQ(out[4][6].get<std::uintptr_t>(), reinterpret_cast<std::uintptr_t>(texels));
    EXPECT_TRUE(out[4][13].is_null()) << "white is no tint";
    EXPECT_EQ(out[5].dump(), R"(["text",1.0,2.0,3.0,4.0,"日本",1,30,"#ff001080"])");
    EXPECT_EQ(out[6].dump(), R"(["polygon","#ff001080",[0.0,0.0,10.0,0.0,5.0,8.0]])");
    EXPECT_EQ(out[7].dump(), R"(["line",0.0,0.0,5.0,6.0,2.0,"#ff001080"])");
}

} // namespace
} // namespace tressel
