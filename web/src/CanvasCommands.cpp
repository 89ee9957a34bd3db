/*
 * Turns a draw list into one JSON text for the page: a header with the screen size, then one array
 * per command in list order, which is also the painting order. Fields are known by their position
 * alone, so an absent outline or tint is written as null rather than left out. Commands that point
 * outside the list's textures, texts or points are skipped without a message. Quads carry the
 * address of their texels, so that memory must stay in place until the page has read it.
 */
#include "CanvasCommands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tressel {

namespace {

using json = nlohmann::json;

std::string hex(DrawColor c) {
    // One '#', eight hex digits and the closing zero fill the ten bytes exactly.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return buf;
}

DrawColor shaded(DrawColor c, float k) {
    // Adding 0.5 before the cast rounds to the nearest value. The clamp has to come before the
    // cast, since a float beyond 255 does not fit the byte: 255 * 1.15 is about 293 and becomes
    // 255. Alpha is not shaded.
    auto s = [k](std::uint8_t v) { return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * k + 0.5f, 0.0f, 255.0f)); };
    return {s(c.r), s(c.g), s(c.b), c.a};
}

// Appends the box right after the command's name, so it takes places 1 to 4 and has to be called
// before other fields are pushed.
json box(json cmd, const DrawBox& b) {
    cmd.push_back(b.x);
    cmd.push_back(b.y);
    cmd.push_back(b.w);
    cmd.push_back(b.h);
    return cmd;
}

} // namespace

std::string canvasCommands(const DrawList& list, int gameWidth, int gameHeight) {
    json out = json::array();
    // Both inner pairs begin with a string, so nlohmann's json builds an object from the braces
    // and not an array of arrays.
    out.push_back({{"w", gameWidth}, {"h", gameHeight}});
    for (const DrawCommand& c : list.commands) {
        const DrawBox& b = c.box;
        switch (c.kind) {
        case DrawKind::Fill: {
            json cmd = box(json::array({"fill"}), b);
            cmd.push_back(hex(c.color));
            cmd.push_back(c.radius);
            // An outline with alpha 0 would not be seen and counts as none.
            cmd.push_back(c.color2.a > 0 ? json(hex(c.color2)) : json(nullptr));
            out.push_back(std::move(cmd));
            break;
        }
        case DrawKind::Gradient: {
            json cmd = box(json::array({"gradient"}), b);
            cmd.push_back(hex(c.color));
            cmd.push_back(hex(c.color2));
            out.push_back(std::move(cmd));
            break;
        }
        case DrawKind::Ellipse: {
            // As the desktop's painter shades it: lighter at the top, darker at the bottom.
            json cmd = box(json::array({"ellipse"}), b);
            cmd.push_back(hex(shaded(c.color, 1.15f)));
            cmd.push_back(hex(shaded(c.color, 0.61f)));
            cmd.push_back(c.shown);
            out.push_back(std::move(cmd));
            break;
        }
        case DrawKind::Quad: {
            // This break leaves the switch, so only this command is lost and the loop goes on.
            if (c.texture < 0 || c.texture >= static_cast<int>(list.textures.size())) break;
            const DrawTexture& t = list.textures[static_cast<std::size_t>(c.texture)];
            if (!t.texels || t.width < 1 || t.height < 1) break;
            json cmd = box(json::array({"quad"}), b);
            cmd.push_back(c.shown);
            cmd.push_back(reinterpret_cast<std::uintptr_t>(t.texels));
            cmd.push_back(t.width);
            cmd.push_back(t.height);
            cmd.push_back(c.source.x);
            cmd.push_back(c.source.y);
            cmd.push_back(c.source.w);
            cmd.push_back(c.source.h);
            // Only opaque white counts as no tint. White with alpha 128 is still sent, as
            // "#ffffff80", because it fades the picture.
            cmd.push_back(c.color == DrawColor{255, 255, 255, 255} ? json(nullptr) : json(hex(c.color)));
            out.push_back(std::move(cmd));
            break;
        }
        case DrawKind::Line:
            // A line has no box; its radius goes out in the width field.
            out.push_back(json::array({"line", c.from.x, c.from.y, c.to.x, c.to.y, c.radius, hex(c.color)}));
            break;
        case DrawKind::Polygon: {
            // Fewer than three points enclose no area. The range must also end within the list:
            // first 1 with count 3 needs four points.
            if (c.first < 0 || c.count < 3 || static_cast<std::size_t>(c.first + c.count) > list.points.size()) break;
            json points = json::array();
            for (int i = c.first; i < c.first + c.count; ++i) {
                points.push_back(list.points[static_cast<std::size_t>(i)].x);
                points.push_back(list.points[static_cast<std::size_t>(i)].y);
            }
            out.push_back(json::array({"polygon", hex(c.color), std::move(points)}));
            break;
        }
        case DrawKind::Text: {
            if (c.text < 0 || c.text >= static_cast<int>(list.texts.size())) break;
            const DrawText& t = list.texts[static_cast<std::size_t>(c.text)];
            json cmd = box(json::array({"text"}), b);
            cmd.push_back(t.text);
            // The enum's numeric value goes to the page, so reordering DrawFace would change the
            // font the page picks.
            cmd.push_back(static_cast<int>(t.face));
            cmd.push_back(t.pixelSize);
            cmd.push_back(hex(c.color));
            out.push_back(std::move(cmd));
            break;
        }
        }
    }
    // Written on one line with non-ASCII text kept as UTF-8. The replace handler puts U+FFFD in
    // place of invalid bytes; the default handler would throw, and one bad text would cost the
    // whole frame.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace tressel
