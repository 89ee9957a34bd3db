/*
 * Chooses a text's face by decoding its UTF-8 one code point at a time and stopping at the first
 * one in a CJK range; empty text is Latin.
 */
#include "frontend/TextMeasure.h"

namespace tressel {

namespace {

// The code point at i, advancing i; malformed bytes read as one unknown character.
char32_t next(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the continuation count: 0xE4 >> 4 is 14, so two bytes follow.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Skipping just one byte lets decoding resume at the next; a sequence cut off by the end is
    // never read past it.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

bool cjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

} // namespace

DrawFace faceFor(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();)
        if (cjk(next(utf8, i))) return DrawFace::Cjk;
    return DrawFace::Latin;
}

} // namespace tressel
