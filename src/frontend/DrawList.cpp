/*
 * Converts between the game's y-up screen and the output's y-down pixels, and holds the helpers
 * for reading and resetting a frame's drawing commands. A mapping comes from fit(), whose scale
 * and offsets toOutput() and toGame() then apply in opposite directions.
 */
#include "frontend/DrawList.h"

#include <algorithm>
#include <cmath>

namespace tressel {

ScreenMapping ScreenMapping::fit(int gameWidth, int gameHeight, int outWidth, int outHeight) {
    ScreenMapping m;
    m.gameWidth = std::max(1, gameWidth);
    m.gameHeight = std::max(1, gameHeight);
    m.outWidth = std::max(1, outWidth);
    m.outHeight = std::max(1, outHeight);
    // The smaller ratio wins, so both sides fit: 1080x1920 into 1000x960 gives min(0.93, 0.5) =
    // 0.5, and offsetX = (1000 - 540) / 2 = 230.
    m.scale = std::min(static_cast<float>(m.outWidth) / static_cast<float>(m.gameWidth),
                       static_cast<float>(m.outHeight) / static_cast<float>(m.gameHeight));
    m.offsetX = (static_cast<float>(m.outWidth) - static_cast<float>(m.gameWidth) * m.scale) * 0.5f;
    m.offsetY = (static_cast<float>(m.outHeight) - static_cast<float>(m.gameHeight) * m.scale) * 0.5f;
    return m;
}

ScreenMapping::Box ScreenMapping::toOutput(const Rect& r) const {
    // The top edge, r.y + r.height, becomes the box's y. At scale 0.5 without offsets, y 0 and
    // height 100 on a 1920 screen give 910.
    return {offsetX + r.x * scale, offsetY + (static_cast<float>(gameHeight) - (r.y + r.height)) * scale, r.width * scale,
            r.height * scale};
}

Vec2 ScreenMapping::toGame(float outX, float outY) const {
    const float x = (outX - offsetX) / scale;
    const float yDown = (outY - offsetY) / scale;
    return {std::clamp(x, 0.0f, static_cast<float>(gameWidth)),
            std::clamp(static_cast<float>(gameHeight) - yDown, 0.0f, static_cast<float>(gameHeight))};
}

std::uint32_t FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t{rgba[i]} << 24) | (std::uint32_t{rgba[i + 1]} << 16) | (std::uint32_t{rgba[i + 2]} << 8) | rgba[i + 3];
}

DrawColor DrawColor::of(Color c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void DrawList::clear() {
    // Commands refer to the other lists by index, so all are emptied together.
    commands.clear();
    textures.clear();
    texts.clear();
    points.clear();
    objects.clear();
    controls.clear();
}

std::vector<const DrawCommand*> DrawList::textCommands() const {
    // The pointers lead into commands and hold only until that list changes.
    std::vector<const DrawCommand*> out;
    for (const DrawCommand& c : commands)
        if (c.kind == DrawKind::Text && c.text >= 0 && c.text < static_cast<int>(texts.size())) out.push_back(&c);
    return out;
}

} // namespace tressel
