/*
 * Finds one font file for each of two faces, opens it at the sizes asked for and measures text
 * with it. load() must succeed first, since it starts SDL_ttf and fills the paths that font()
 * opens from; measure() goes through font(), so both share the same cache of open sizes.
 */
#include "frontend/FontLibrary.h"

#include "frontend/TextMeasure.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace tressel {

namespace {

struct Wanted {
    const char* family;
    const char* fixedPath; // where the Debian package puts it
};
// Indexed by the numeric value of Face, as paths_ is: Latin 0, Cjk 1.
constexpr Wanted kWanted[2] = {
    {"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"Droid Sans Fallback", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
};

// fontconfig answers every query with some font; only one of the asked family will do.
// A configuration of our own, let go after the look-up, so nothing of fontconfig stays behind.
std::string viaFontconfig(FcConfig* config, const char* family) {
    std::string found;
    if (!config) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    if (!pattern) return found;
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcChar8* gotFamily = nullptr;
        // Both strings belong to the match, so the path is copied into found before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &gotFamily) == FcResultMatch &&
            std::strcmp(reinterpret_cast<const char*>(gotFamily), family) == 0)
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

} // namespace

FontLibrary::FontLibrary() = default;

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit(). A null entry is a size that failed to open.
    for (auto& [key, f] : open_)
        if (f) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

bool FontLibrary::load() {
    if (!ttfReady_) {
        if (TTF_Init() != 0) {
            error_ = std::string("the text engine did not start: ") + TTF_GetError();
            return false;
        }
        ttfReady_ = true;
    }
    FcConfig* config = FcInitLoadConfigAndFonts();
    for (int i = 0; i < 2; ++i) {
        paths_[i] = viaFontconfig(config, kWanted[i].family);
        std::error_code ec;
        // The error_code overload reports a missing file as false instead of throwing.
        if (paths_[i].empty() && std::filesystem::is_regular_file(kWanted[i].fixedPath, ec)) paths_[i] = kWanted[i].fixedPath;
    }
    if (config) FcConfigDestroy(config);
    // One face is enough to go on, as font() substitutes it for the other.
    if (paths_[0].empty() && paths_[1].empty()) {
        error_ = "no font found: install the packages fonts-dejavu-core (Latin and Cyrillic) and "
                 "fonts-droid-fallback (Japanese, Korean and Chinese)";
        return false;
    }
    return true;
}

FontLibrary::Face FontLibrary::faceFor(std::string_view utf8) {
    // The qualifier reaches the free function; a plain faceFor would name this member itself.
    return tressel::faceFor(utf8) == DrawFace::Cjk ? Face::Cjk : Face::Latin;
}

TTF_Font* FontLibrary::font(Face face, int pixelSize) {
    int f = static_cast<int>(face);
    if (paths_[f].empty()) f = 1 - f; // the other face still shows most of the text
    if (paths_[f].empty() || pixelSize < 1) return nullptr;
    const auto key = std::make_pair(f, pixelSize);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* opened = TTF_OpenFont(paths_[f].c_str(), pixelSize);
    // A failed open is stored as null too, so that size is not tried again. The library keeps
    // ownership, so callers must not close the font.
    open_[key] = opened;
    return opened;
}

TextSize FontLibrary::measure(const std::string& text, DrawFace face, int pixelSize) {
    TTF_Font* f = font(face == DrawFace::Cjk ? Face::Cjk : Face::Latin, pixelSize);
    if (!f) return {};
    int widest = 0, count = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l); ++count) {
        int w = 0, h = 0;
        // An empty line is measured as a space.
        if (TTF_SizeUTF8(f, l.empty() ? " " : l.c_str(), &w, &h) != 0) return {};
        widest = std::max(widest, w);
    }
    // Height is the line count times the font's line skip: "a", an empty line and "b" at a skip of
    // 20 give 60. Empty text still counts as one line, and a final newline adds none.
    return {static_cast<float>(widest), static_cast<float>(TTF_FontLineSkip(f) * std::max(1, count))};
}

} // namespace tressel
