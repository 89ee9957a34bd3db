#pragma once

#include "frontend/FontLibrary.h"
#include "frontend/FrameDrawer.h"
#include "frontend/PixelPainter.h"
#include "frontend/TtfTextImages.h"

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace tressel {

class Engine;

// The desktop's frames: the draw list built with texts measured in the machine's fonts, painted
// into pixels on the processor, for the window and for screenshots.
class FramePainter {
public:
    explicit FramePainter(FontLibrary& fonts) : drawer_(fonts), texts_(fonts), painter_(texts_) {}
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // The frame as an output of outWidth x outHeight pixels sees it.
    void build(Engine& engine, int outWidth, int outHeight, DrawList& list) { drawer_.build(engine, outWidth, outHeight, list); }
    // Builds the frame's list and paints it into pixels.
    void paint(Engine& engine, int outWidth, int outHeight, FramePixels& out);
    // Builds, paints and puts the frame on the renderer, filling its output.
    void draw(Engine& engine, SDL_Renderer* renderer, int outWidth, int outHeight);
    // Lets the frame's texture go; call before the renderer it was made for is destroyed.
    void releaseTextures();
    // The list drawn last.
    const DrawList& list() const { return list_; }
    int fittedSize(const std::string& text, int size, bool bestFit, int minSize, int maxSize, const Rect& rect) {
        return drawer_.fittedSize(text, size, bestFit, minSize, maxSize, rect);
    }

private:
    FrameDrawer drawer_;
    TtfTextImages texts_;
    PixelPainter painter_;
    DrawList list_;
    FramePixels frame_;
    SDL_Renderer* owner_ = nullptr;
    SDL_Texture* upload_ = nullptr;
    int uploadWidth_ = 0, uploadHeight_ = 0;
};

// Draws one frame offscreen with the software painter. False with error on failure.
bool drawOffscreen(Engine& engine, FramePainter& drawer, int width, int height, FramePixels& out, std::string& error);

} // namespace tressel
