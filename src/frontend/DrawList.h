#pragma once

// What one frame shows, as plain drawing commands in painting order: no window system, no font
// engine, so any back end (the SDL window and screenshots, a browser canvas) paints it, and tests
// and the layout check read it without a window.

#include "platform/Math.h"
#include "platform/Ui.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

// The game's screen (pixels, y up from the bottom) fitted into an output of pixels (y down from
// the top), keeping its shape: bars fill the rest.
struct ScreenMapping {
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };
    int gameWidth = 1080, gameHeight = 1920;
    int outWidth = 540, outHeight = 960;
    float scale = 0.5f;
    float offsetX = 0, offsetY = 0;

    static ScreenMapping fit(int gameWidth, int gameHeight, int outWidth, int outHeight);
    Box toOutput(const Rect& r) const;
    // A point of the output on the game's screen; points in the bars are held at its edge.
    Vec2 toGame(float outX, float outY) const;
};

// Pixels of a drawn frame, RGBA, rows from the top.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Red, green, blue, alpha at a point; zeros outside.
    std::uint32_t at(int x, int y) const;
};

struct DrawColor {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const DrawColor&) const = default;
    static DrawColor of(Color c);
    std::uint32_t packed() const { return std::uint32_t{r} << 24 | std::uint32_t{g} << 16 | std::uint32_t{b} << 8 | a; }
};

using DrawBox = ScreenMapping::Box;

enum class DrawKind : std::uint8_t {
    Fill,     // box in color, corners rounded by radius; an outline in color2 when its alpha is above 0
    Gradient, // box from color at the top to color2 at the bottom
    Ellipse,  // the ellipse inside box, lit from above: color at the top, color2 at the bottom
    Quad,     // texels of a texture (source, in texels) over box
    Line,     // from one point to another, radius wide, in color
    Text,     // a text run (texts[text]) centred in box
    Polygon,  // the convex polygon of points[first .. first + count) in color
};

enum class DrawFace : std::uint8_t { Latin, Cjk };

struct DrawCommand {
    DrawKind kind = DrawKind::Fill;
    DrawBox box;
    DrawColor color;
    DrawColor color2{0, 0, 0, 0};
    float radius = 0;
    // Only the part of box from its left edge to this share of its width shows (a cut hair).
    float shown = 1;
    Vec2 from{}, to{};
    int texture = -1;
    DrawBox source;
    int text = -1;
    int first = 0, count = 0;
    // The game object shown: an index into DrawList::objects, or -1.
    int object = -1;
};

// A texture's texels as they are this frame, borrowed from the game until the next frame.
struct DrawTexture {
    const std::uint8_t* texels = nullptr; // RGBA, rows from the top
    int width = 0, height = 0;
    const void* identity = nullptr; // the same for the same texture across frames
};

// A text as it is laid out: its face and size in the output's pixels, and the size its lines take
// at that size (the widest line, the lines' heights), so checks need no fonts.
struct DrawText {
    std::string text;
    DrawFace face = DrawFace::Latin;
    int pixelSize = 1;
    float width = 0, height = 0;
    // With best fit even the smallest size did not fit the box.
    bool overflows = false;
};

// A control the player can press, with what shows it for what it is.
struct DrawControl {
    int object = -1;
    DrawBox box;
    bool usable = false;
    bool labelled = false; // a text of its own or in a shown child
    bool icon = false;     // a picture (a sprite or a child image in another colour)
};

struct DrawList {
    int width = 0, height = 0;
    DrawBox screen; // the game's screen on the output
    std::vector<DrawCommand> commands;
    std::vector<DrawTexture> textures;
    std::vector<DrawText> texts;
    std::vector<Vec2> points;
    std::vector<std::string> objects;
    std::vector<DrawControl> controls;

    void clear();
    // The texts' commands, in painting order.
    std::vector<const DrawCommand*> textCommands() const;
};

} // namespace tressel
