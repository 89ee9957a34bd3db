#pragma once

#include "frontend/TextMeasure.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

struct _TTF_Font;

namespace tressel {

// The fonts the window draws texts in, found on the machine at run time: one face for Latin,
// Greek and Cyrillic, one for Japanese, Korean and Chinese. Opened sizes are kept. Texts are
// measured in them as the window renders them.
class FontLibrary : public TextMeasure {
public:
    enum class Face { Latin, Cjk };

    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Looks the faces up (fontconfig first, then the Debian packages' fixed paths). False, with
    // error() naming the packages to install, when no face is found.
    bool load();
    const std::string& error() const { return error_; }
    const std::string& path(Face face) const { return paths_[static_cast<int>(face)]; }

    // The face a text needs: the CJK one as soon as the text holds a character of those scripts.
    static Face faceFor(std::string_view utf8);
    // None when the face is not installed and the other one cannot stand in.
    _TTF_Font* font(Face face, int pixelSize);
    TextSize measure(const std::string& text, DrawFace face, int pixelSize) override;

private:
    std::string paths_[2];
    std::map<std::pair<int, int>, _TTF_Font*> open_;
    std::string error_;
    bool ttfReady_ = false;
};

} // namespace tressel
