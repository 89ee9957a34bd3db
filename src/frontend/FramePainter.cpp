/*
 * Builds a draw list from the engine's state, paints it into pixels in memory, and either leaves
 * them with the caller or copies them to a renderer through one reused texture.
 */
#include "frontend/FramePainter.h"

#include <SDL.h>

namespace tressel {

FramePainter::~FramePainter() { releaseTextures(); }

void FramePainter::releaseTextures() {
    if (upload_) SDL_DestroyTexture(upload_);
    upload_ = nullptr;
    // A null owner makes the next draw create a texture, also after a failed creation.
    owner_ = nullptr;
}

void FramePainter::paint(Engine& engine, int outWidth, int outHeight, FramePixels& out) {
    drawer_.build(engine, outWidth, outHeight, list_);
    painter_.paint(list_, out);
    texts_.sweep();
}

// The frame is painted on the processor and goes to the renderer as one texture.
void FramePainter::draw(Engine& engine, SDL_Renderer* renderer, int outWidth, int outHeight) {
    paint(engine, outWidth, outHeight, frame_);
    if (renderer != owner_ || frame_.width != uploadWidth_ || frame_.height != uploadHeight_) {
        releaseTextures();
        upload_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
        if (!upload_) return;
        owner_ = renderer;
        uploadWidth_ = frame_.width;
        uploadHeight_ = frame_.height;
    }
    // Rows are tightly packed at four bytes a pixel, so a width of 800 gives a pitch of 3200.
    SDL_UpdateTexture(upload_, nullptr, frame_.rgba.data(), frame_.width * 4);
    // Without blending, the frame's alpha cannot let earlier target contents show through.
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, upload_, nullptr, nullptr);
}

bool drawOffscreen(Engine& engine, FramePainter& drawer, int width, int height, FramePixels& out, std::string& error) {
    // A rejected size leaves out untouched.
    if (width < 1 || height < 1) {
        error = "no pixels to draw into";
        return false;
    }
    drawer.paint(engine, width, height, out);
    return true;
}

} // namespace tressel
