#pragma once

#include "frontend/DrawList.h"

#include <string>

namespace tressel {

// PNG files of drawn frames: 8-bit RGBA, no interlace.
class PngFile {
public:
    // False when the file cannot be written whole.
    static bool write(const std::string& path, const FramePixels& pixels);
    // Reads what write() writes (8-bit RGBA or RGB, any filter, no interlace); false otherwise.
    static bool read(const std::string& path, FramePixels& out);
};

} // namespace tressel
