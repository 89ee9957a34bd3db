/*
 * Walks UTF-8 text one code point at a time for trimming, lower-casing, counting and letter tests.
 * Next decodes and moves the position on, and the other operations loop over it. Bytes that do not
 * decode travel as values from 0x110000 up, which Append turns back into the same bytes, so
 * damaged text passes through unchanged. Letter tests search a sorted table; lower-casing uses
 * fixed rules per block.
 */
#include "localization/Utf8Text.h"

#include <algorithm>
#include <iterator>

namespace tressel {

namespace {

// Both ends are included.
struct Range {
    char32_t lo, hi;
};

// Letter blocks of the scripts a label may be written in, in code point order. Punctuation,
// digits and symbols inside the blocks are cut out where they would matter (prices, counters).
constexpr Range kLetters[] = {
    {0x41, 0x5A},       {0x61, 0x7A},       {0xAA, 0xAA},       {0xB5, 0xB5},       {0xBA, 0xBA},
    {0xC0, 0xD6},       {0xD8, 0xF6},       {0xF8, 0x2C1},      {0x2C6, 0x2D1},     {0x2E0, 0x2E4},
    {0x370, 0x374},     {0x376, 0x37D},     {0x37F, 0x37F},     {0x386, 0x386},     {0x388, 0x3F5},
    {0x3F7, 0x481},     {0x48A, 0x52F},     {0x531, 0x556},     {0x561, 0x587},     {0x5D0, 0x5EA},
    {0x620, 0x64A},     {0x66E, 0x66F},     {0x671, 0x6D3},     {0x6FA, 0x6FC},     {0x900, 0x963},
    {0x971, 0xDFF},     {0xE01, 0xE30},     {0xE32, 0xE33},     {0xE40, 0xE46},     {0xE81, 0xEB0},
    {0x10A0, 0x10FF},   {0x1100, 0x11FF},   {0x1E00, 0x1FBC},   {0x1FC2, 0x1FFC},   {0x3005, 0x3006},
    {0x3041, 0x3096},   {0x309D, 0x309F},   {0x30A1, 0x30FA},   {0x30FC, 0x30FF},   {0x3105, 0x312F},
    {0x3131, 0x318E},   {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA960, 0xA97C},   {0xAC00, 0xD7A3},
    {0xD7B0, 0xD7FB},   {0xF900, 0xFAFF},   {0xFF21, 0xFF3A},   {0xFF41, 0xFF5A},   {0xFF66, 0xFF9F},
    {0xFFA0, 0xFFDC},   {0x20000, 0x323AF},
};

// Finds the last range that starts at or before cp and checks its end, so kLetters must stay
// sorted and free of overlaps. For 0x5B the search stops at 0x61, steps back to 0x41-0x5A, and the
// answer is false.
bool inRanges(char32_t cp) {
    auto it = std::upper_bound(std::begin(kLetters), std::end(kLetters), cp,
                               [](char32_t v, const Range& r) { return v < r.lo; });
    if (it == std::begin(kLetters)) return false;
    --it;
    return cp <= it->hi;
}

// Maps one code point to one code point and returns anything without a rule unchanged. The order
// of the tests matters where a special case lies inside a wider block.
char32_t lowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c < 0x80) return c;
    // 0xD7 is the multiplication sign, in the middle of the Latin-1 capitals.
    if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
    if (c == 0x130) return 'i'; // dotted capital I: its lower case is the plain i
    // Capitals are even here and the small letter follows: 0x100 gives 0x101, and 0x101 stays.
    // 0x130 had to be handled above, as this rule would make it the dotless i.
    if (c >= 0x100 && c <= 0x137) return c | 1;
    // Here the capitals are odd, so 0x139 gives 0x13A; setting the low bit would not work.
    if (c >= 0x139 && c <= 0x148) return (c & 1) ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c | 1;
    // The small form of this letter lies back in Latin-1, away from its neighbours.
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return (c & 1) ? c + 1 : c;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 37;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // The excluded values are a sign, combining marks and a letter outside the pairing. From 0x4C1
    // to 0x4CE capitals are odd; elsewhere in the block they are even.
    if (c >= 0x460 && c <= 0x4FF && c != 0x482 && !(c >= 0x483 && c <= 0x489) && c != 0x4C0)
        return ((c >= 0x4C1 && c <= 0x4CE) ? ((c & 1) ? c + 1 : c) : (c | 1));
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

} // namespace

// Needs pos < s.size(), since the first byte is read unchecked; continuation bytes are checked
// against the end. C3 A9 gives (3 << 6) | 0x29 = 0xE9 and moves pos by 2.
char32_t Utf8Text::Next(std::string_view s, std::size_t& pos) {
    const auto b0 = static_cast<unsigned char>(s[pos]);
    auto cont = [&](std::size_t i) {
        return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
    };
    auto at = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i]) & 0x3F); };
    char32_t cp = 0;
    std::size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF && cont(pos + 1)) {
        cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | at(pos + 1);
        len = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF && cont(pos + 1) && cont(pos + 2)) {
        cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (at(pos + 1) << 6) | at(pos + 2);
        // Rejects overlong forms and surrogates: E0 80 80 would decode to 0, so its first byte is
        // treated as invalid instead.
        len = (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) ? 3 : 0;
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && cont(pos + 1) && cont(pos + 2) && cont(pos + 3)) {
        cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (at(pos + 1) << 12) | (at(pos + 2) << 6) | at(pos + 3);
        len = (cp >= 0x10000 && cp <= 0x10FFFF) ? 4 : 0;
    }
    if (len == 0) {
        // A stray byte stands for itself; mapped above the Unicode range so it is never a letter.
        cp = 0x110000 + b0;
        // Only one byte is consumed, so decoding resumes at the very next byte and pos moves
        // forward on every call.
        len = 1;
    }
    pos += len;
    return cp;
}

// The inverse of Next: 0xE9 is written as C3 A9, and 0x1100FF as the single byte FF.
void Utf8Text::Append(std::string& out, char32_t cp) {
    if (cp >= 0x110000) {
        out.push_back(static_cast<char>(cp - 0x110000));
    } else if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool Utf8Text::IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

bool Utf8Text::IsLetter(char32_t cp) { return cp < 0x110000 && inRanges(cp); }

// One forward pass: begin is fixed at the first non-blank character and end moves past each later
// one, so inner blanks survive. " a b " gives begin 1, end 4 and "a b"; text of blanks alone gives
// an empty string.
std::string Utf8Text::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0; // one past the last non-blank character
    std::size_t pos = 0;
    bool seen = false;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t cp = Next(text, pos);
        if (IsWhiteSpace(cp)) continue;
        if (!seen) begin = at;
        seen = true;
        end = pos;
    }
    return seen ? std::string(text.substr(begin, end - begin)) : std::string();
}

std::string Utf8Text::ToLowerInvariant(std::string_view text) {
    std::string out;
    // The size is only an estimate: 0x130 shrinks from two bytes to one.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) Append(out, lowerOf(Next(text, pos)));
    return out;
}

bool Utf8Text::ContainsLetter(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size())
        if (IsLetter(Next(text, pos))) return true;
    return false;
}

// Counts code points, so a combining mark adds one of its own.
std::size_t Utf8Text::CharacterCount(std::string_view text) {
    std::size_t n = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Next(text, pos);
        ++n;
    }
    return n;
}

} // namespace tressel
