/*
 * Renders texts to RGBA images by laying the filled glyphs over an outlined copy, and caches each
 * result by text, face, size and colour. A request marks its entry as used; sweep drops the
 * entries left unmarked since the previous sweep and clears the marks of the rest, so it has to
 * run after a frame's requests, not among them. The returned pointers lead into the cache and hold
 * until sweep erases their entry.
 */
#include "frontend/TtfTextImages.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace tressel {

namespace {

// RGBA bytes of a surface, whatever its format; false when it cannot be converted.
bool toImage(SDL_Surface* s, TextImage& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Row by row, because the surface's pitch may be wider than width * 4 while the image is
    // tightly packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

} // namespace

const TextImage* TtfTextImages::image(const DrawText& text, DrawColor color) {
    // The alpha is applied when painting: one image serves every fade of the text.
    const Key key{text.text, static_cast<int>(text.face), text.pixelSize, color.packed() | 0xFF};
    auto [it, fresh] = kept_.try_emplace(key);
    Kept& k = it->second;
    k.used = true;
    // Failures are kept too: a text that could not be rendered gives null without another try
    // until sweep drops its entry.
    if (!fresh) return k.ok ? &k.image : nullptr;
    TTF_Font* font = fonts_.font(text.face == DrawFace::Cjk ? FontLibrary::Face::Cjk : FontLibrary::Face::Latin, text.pixelSize);
    if (!font || text.text.empty()) return nullptr;
    // Light text gets a dark rim and dark text a light one, so it reads on any panel.
    const bool light = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 127.5f;
    const SDL_Color ink{color.r, color.g, color.b, 255};
    const SDL_Color rim = light ? SDL_Color{40, 30, 35, 255} : SDL_Color{255, 255, 255, 255};
    // Integer division: size 40 gives a rim of 2, and anything below 28 gives 1.
    const int rimWidth = std::max(1, text.pixelSize / 14);
    TTF_SetFontOutline(font, rimWidth);
    SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), rim, 0);
    // The outline stays set on the font, so without this reset the fill would come out outlined as
    // well.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* front = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), ink, 0);
    if (back && front) {
        // The outlined surface reaches rimWidth further on each side, so the fill is shifted by
        // that much to sit centred in it.
        SDL_Rect at{rimWidth, rimWidth, front->w, front->h};
        SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(front, nullptr, back, &at);
        k.ok = toImage(back, k.image);
    }
    if (back) SDL_FreeSurface(back);
    if (front) SDL_FreeSurface(front);
    return k.ok ? &k.image : nullptr;
}

void TtfTextImages::sweep() {
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (!it->second.used) {
            it = kept_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace tressel
