// The frame drawing as it was before the draw list, kept to measure the draw list against.
#pragma once

#include "frontend/DrawList.h"
#include "frontend/FontLibrary.h"
#include "platform/Math.h"
#include "platform/Ui.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace tressel {
class Engine;
struct Texture;
} // namespace tressel

namespace tressel::bench {

// Draws what the game shows, reading its state and never changing it: first the scene through
// the main camera (every shown renderer as a shaded shape of its mesh's size in its material's
// colour, or as its painted texture where the material's texture has texels, farthest first;
// particles as dots), then the user-interface widgets in drawing order
// (images as their colour or sprite, texts in their font and size with the labels' fitting,
// buttons usable or not, fill amounts, the popup backdrop).
class OldFrameDrawer {
public:
    explicit OldFrameDrawer(FontLibrary& fonts) : fonts_(fonts) {}
    ~OldFrameDrawer();
    OldFrameDrawer(const OldFrameDrawer&) = delete;
    OldFrameDrawer& operator=(const OldFrameDrawer&) = delete;

    void draw(Engine& engine, SDL_Renderer* renderer, int outWidth, int outHeight);
    // Lets the texts' textures go; call before the renderer they were made for is destroyed.
    void releaseTextures();

    // The font size a text is drawn at, in the game's pixels: its own size, or with best fit the
    // largest size between its bounds at which it fits its rectangle (the smallest when none does).
    int fittedSize(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect);

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };
    using TextKey = std::tuple<std::string, int, std::uint32_t, int>;
    Cached* textTexture(SDL_Renderer* renderer, const std::string& text, int pixelSize, Color color, int wrapWidth);
    void drawScene(Engine& engine, SDL_Renderer* renderer, const ScreenMapping& m);
    void drawText(SDL_Renderer* renderer, const ScreenMapping& m, const std::string& text, int size, Color color,
                  const Rect& rect);

    // A texture's texels on the renderer, uploaded again each frame it is drawn (paint changes them).
    Cached* texelTexture(SDL_Renderer* renderer, const Texture& texture);

    FontLibrary& fonts_;
    SDL_Renderer* cacheOwner_ = nullptr;
    std::map<TextKey, Cached> cache_;
    std::map<const Texture*, Cached> texels_;
};


} // namespace tressel::bench
