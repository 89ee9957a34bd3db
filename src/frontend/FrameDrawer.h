#pragma once

#include "frontend/DrawList.h"
#include "frontend/FontLibrary.h"
#include "frontend/PixelPainter.h"
#include "frontend/TtfTextImages.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace tressel {

class Engine;

// Turns what the game shows into a draw list, reading its state and never changing it: first the
// scene through the main camera (every shown renderer as a shaded shape of its mesh's size in its
// material's colour, or as its painted texture where the material's texture has texels, farthest
// first; particles as dots), then the user-interface widgets in drawing order (images as their
// colour or sprite, texts in their font and size with the labels' fitting, buttons usable or not,
// fill amounts, the popup backdrop). The fonts only measure texts here; painting is the back end's.
class FrameDrawer {
public:
    explicit FrameDrawer(FontLibrary& fonts) : fonts_(fonts), texts_(fonts), painter_(texts_) {}
    ~FrameDrawer();
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // The frame as an output of outWidth x outHeight pixels sees it.
    void build(Engine& engine, int outWidth, int outHeight, DrawList& list);
    // Builds the frame's list and paints it into pixels.
    void paint(Engine& engine, int outWidth, int outHeight, FramePixels& out);
    // Builds, paints and puts the frame on the renderer, filling its output.
    void draw(Engine& engine, SDL_Renderer* renderer, int outWidth, int outHeight);
    // Lets the frame's texture go; call before the renderer it was made for is destroyed.
    void releaseTextures();
    // The list drawn last.
    const DrawList& list() const { return list_; }

    // The font size a text is drawn at, in the game's pixels: its own size, or with best fit the
    // largest size between its bounds at which it fits its rectangle (the smallest when none does).
    int fittedSize(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect);

private:
    struct Measured {
        float width = 0, height = 0;
    };
    struct Fitted {
        int size = 1;
        bool fits = true;
    };
    using FitKey = std::tuple<std::string, int, int, int, int, int>;
    struct FitKeyHash {
        std::size_t operator()(const FitKey& k) const;
    };
    using MeasureKey = std::pair<std::string, int>;
    struct MeasureKeyHash {
        std::size_t operator()(const MeasureKey& k) const;
    };

    Fitted fit(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect, float scale);
    // The size a text's lines take at a size in pixels; zeros when the font cannot say.
    Measured measure(const std::string& text, int pixelSize);
    void addScene(Engine& engine, const ScreenMapping& m, DrawList& list);
    void markControl(DrawList& list, const ScreenMapping& m, int object, const std::string& name, const Rect& rect,
                     const char* state);
    void addText(DrawList& list, const ScreenMapping& m, int object, const std::string& text, Fitted size, Color color,
                 const Rect& rect);

    FontLibrary& fonts_;
    TtfTextImages texts_;
    PixelPainter painter_;
    DrawList list_;
    FramePixels frame_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* upload_ = nullptr;
    int uploadWidth_ = 0, uploadHeight_ = 0;
    // Best fit tries every size down from the largest: the answers are kept, texts repeat frame after frame.
    std::unordered_map<FitKey, Fitted, FitKeyHash> fits_;
    std::unordered_map<MeasureKey, Measured, MeasureKeyHash> measures_;
};

// Draws one frame offscreen with SDL's software renderer. False with error() on failure.
bool drawOffscreen(Engine& engine, FrameDrawer& drawer, int width, int height, FramePixels& out, std::string& error);

} // namespace tressel
