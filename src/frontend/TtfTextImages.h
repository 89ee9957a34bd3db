#pragma once

#include "frontend/FontLibrary.h"
#include "frontend/PixelPainter.h"

#include <map>
#include <string>
#include <tuple>

namespace tressel {

// Texts rendered with the font engine, each with a rim that makes it read on any panel. A text is
// rendered once and kept while it is shown: what was not asked for since the frame before goes.
class TtfTextImages : public TextImages {
public:
    explicit TtfTextImages(FontLibrary& fonts) : fonts_(fonts) {}
    const TextImage* image(const DrawText& text, DrawColor color) override;
    // Lets go of the texts not asked for since the last call.
    void sweep();

private:
    struct Kept {
        TextImage image;
        bool ok = false;
        bool used = false;
    };
    using Key = std::tuple<std::string, int, int, std::uint32_t>;
    FontLibrary& fonts_;
    std::map<Key, Kept> kept_;
};

} // namespace tressel
