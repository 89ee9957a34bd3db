#pragma once

#include "frontend/DrawList.h"

#include <cstdint>
#include <vector>

namespace tressel {

// A text as pixels: RGBA, rows from the top, straight alpha.
struct TextImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Where the painter gets its texts' pixels (a font engine); none when the text cannot be shown.
class TextImages {
public:
    virtual ~TextImages() = default;
    virtual const TextImage* image(const DrawText& text, DrawColor color) = 0;
};

// Paints a draw list into pixels, on the processor, with nothing of a window system: blends as
// "source over" with straight alpha, samples textures at the nearest texel.
class PixelPainter {
public:
    explicit PixelPainter(TextImages& texts) : texts_(texts) {}
    // Paints the list into out, sized to the list's output.
    void paint(const DrawList& list, FramePixels& out);

private:
    TextImages& texts_;
};

} // namespace tressel
