#pragma once

#include "frontend/DrawList.h"

#include <string>
#include <string_view>

namespace tressel {

// The size a text's lines take at a size in pixels: the widest line, the lines' heights.
struct TextSize {
    float width = 0, height = 0;
};

// How big texts come out in the fonts of the back end that paints them, so the list is laid out
// (best fit, badges, the layout check) as it will be painted: the font engine on the desktop, the
// canvas in a browser.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    // Zeros when the face cannot say (no font, a size below one).
    virtual TextSize measure(const std::string& text, DrawFace face, int pixelSize) = 0;
};

// The face a text needs: the CJK one as soon as the text holds a character of those scripts.
DrawFace faceFor(std::string_view utf8);

} // namespace tressel
