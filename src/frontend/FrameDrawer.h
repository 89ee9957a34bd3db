#pragma once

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

// The game's screen (pixels, y up from the bottom) fitted into an output of pixels (y down from
// the top), keeping its shape: bars fill the rest.
struct ScreenMapping {
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
    };
    int gameWidth = 1080, gameHeight = 1920;
    int outWidth = 540, outHeight = 960;
    float scale = 0.5f;
    float offsetX = 0, offsetY = 0;

    static ScreenMapping fit(int gameWidth, int gameHeight, int outWidth, int outHeight);
    Box toOutput(const Rect& r) const;
    // A point of the output on the game's screen; points in the bars are held at its edge.
    Vec2 toGame(float outX, float outY) const;
};

// Pixels of a drawn frame, RGBA, rows from the top.
struct FramePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // Red, green, blue, alpha at a point; zeros outside.
    std::uint32_t at(int x, int y) const;
};

// Draws what the game shows, reading its state and never changing it: first the scene through
// the main camera (every shown renderer as a shaded shape of its mesh's size in its material's
// colour, or as its painted texture where the material's texture has texels, farthest first;
// particles as dots), then the user-interface widgets in drawing order
// (images as their colour or sprite, texts in their font and size with the labels' fitting,
// buttons usable or not, fill amounts, the popup backdrop).
class FrameDrawer {
public:
    explicit FrameDrawer(FontLibrary& fonts) : fonts_(fonts) {}
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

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

// Draws one frame offscreen with SDL's software renderer. False with error() on failure.
bool drawOffscreen(Engine& engine, FrameDrawer& drawer, int width, int height, FramePixels& out, std::string& error);

} // namespace tressel
