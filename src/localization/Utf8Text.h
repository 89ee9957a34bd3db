#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tressel {

// The few Unicode text operations the lookups need, on UTF-8, independent of any C locale.
// Bytes that are not valid UTF-8 count as one character each and are kept as they are.
class Utf8Text {
public:
    // Drops white space at both ends (ASCII blanks and the Unicode space separators).
    static std::string Trim(std::string_view text);
    // Lower case without regard to culture: ASCII, Latin-1, Latin Extended-A, Greek, Cyrillic,
    // and the fullwidth Latin letters. Other scripts have no case or are left as written.
    static std::string ToLowerInvariant(std::string_view text);
    // True when some character is a letter: Latin, Greek, Cyrillic, Armenian, Hebrew, Arabic,
    // the Indic and South-East Asian scripts, kana, Hangul and the CJK ideographs.
    static bool ContainsLetter(std::string_view text);
    static std::size_t CharacterCount(std::string_view text);

    // Decodes the code point at `pos` and moves past it; an invalid byte decodes as itself.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static void Append(std::string& out, char32_t cp);
    static bool IsWhiteSpace(char32_t cp);
    static bool IsLetter(char32_t cp);
};

} // namespace tressel
