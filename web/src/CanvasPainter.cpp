#include "CanvasPainter.h"

#include "CanvasCommands.h"

#include "platform/Input.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace tressel {

namespace {

// The widest line of a text in the page's font of a face at a size, in canvas pixels; below 0
// when the page cannot measure (it is not up yet).
// clang-format off
EM_JS(double, canvasTextWidth, (const char* text, int face, int pixelSize), {
    return Module.tresselMeasure ? Module.tresselMeasure(UTF8ToString(text), face, pixelSize) : -1;
});
EM_JS(double, canvasLineHeight, (int pixelSize), {
    return Module.tresselLineHeight ? Module.tresselLineHeight(pixelSize) : -1;
});
// clang-format on

} // namespace

TextSize CanvasTextMeasure::measure(const std::string& text, DrawFace face, int pixelSize) {
    if (pixelSize < 1) return {};
    float widest = 0;
    int lines = 0;
    std::size_t from = 0;
    while (true) {
        const std::size_t end = text.find('\n', from);
        const std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        const double w = canvasTextWidth(line.empty() ? " " : line.c_str(), static_cast<int>(face), pixelSize);
        if (w < 0) return {};
        widest = std::max(widest, static_cast<float>(w));
        ++lines;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    const double lineHeight = canvasLineHeight(pixelSize);
    if (lineHeight < 0) return {};
    return {widest, static_cast<float>(lineHeight) * static_cast<float>(lines)};
}

const std::string& CanvasPainter::frame(Engine& engine, int width, int height) {
    drawer_.build(engine, std::max(1, width), std::max(1, height), list_);
    out_ = canvasCommands(list_, Input::screenWidth(), Input::screenHeight());
    return out_;
}

} // namespace tressel
