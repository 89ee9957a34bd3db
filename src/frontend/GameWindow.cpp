/*
 * Runs the SDL window the game is shown in and turns its mouse and Escape events into the input
 * the game polls. Events pass from pumpEvents through WindowInput::take, which keeps the latest
 * state, to poll, which hands out one snapshot per frame. A frame goes the other way: draw gives
 * the renderer to the FramePainter, optionally reads the pixels back, then presents. open must
 * succeed before draw does anything.
 */
#include "frontend/GameWindow.h"

#include "platform/Engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tressel {

namespace {
constexpr int kBaseWidth = 540, kBaseHeight = 960;
}

// ---- input ----

InputFrame WindowInput::poll(std::int64_t) {
    InputFrame f;
    // The state is copied before a waiting release is applied, so this frame still reports the
    // press and the next poll reports the finger up.
    f.pointerHeld = held_;
    f.pointerPosition = pointer_;
    if (escape_) f.keysHeld.push_back(Key::Escape);
    if (releaseNext_) {
        held_ = false;
        releaseNext_ = false;
    }
    return f;
}

void WindowInput::take(const SDL_Event& e, const ScreenMapping& m) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        held_ = true;
        // A new press cancels a release still waiting, or the next poll would drop the button
        // while it is down.
        releaseNext_ = false;
        pointer_ = m.toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        pointer_ = m.toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Up in the frame after down, so a quick click is a press and a release.
        if (held_) releaseNext_ = true;
        break;
    case SDL_MOUSEMOTION:
        pointer_ = m.toGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) escape_ = true;
        break;
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) escape_ = false;
        break;
    default: break;
    }
}

// ---- window ----

GameWindow::~GameWindow() {
    // The painter's texture belongs to the renderer and the renderer to the window, so they go in
    // that order.
    if (drawer_) drawer_->releaseTextures();
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // All of SDL, so its desktop bus connection goes too.
    if (videoReady_) SDL_Quit();
}

bool GameWindow::open(const std::string& title, float scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display to open a window on: ") + SDL_GetError();
        return false;
    }
    // Set as soon as SDL is up, so the destructor shuts it down even when a later step here fails.
    videoReady_ = true;
    if (!fonts_.load()) {
        error_ = fonts_.error();
        return false;
    }
    // A scale of 0.5 gives 270 x 480; the lower bound of 1 keeps a tiny or zero scale from asking
    // for an empty window.
    const int w = std::max(1, static_cast<int>(std::lround(kBaseWidth * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(kBaseHeight * scale)));
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error_ = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    drawer_ = std::make_unique<FramePainter>(fonts_);
    return true;
}

ScreenMapping GameWindow::mapping() const {
    int w = kBaseWidth, h = kBaseHeight;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return ScreenMapping::fit(Input::screenWidth(), Input::screenHeight(), w, h);
}

GameWindow::Away GameWindow::pumpEvents(WindowInput* input) {
    Away change = Away::None;
    const ScreenMapping m = mapping();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            const auto w = e.window.event;
            if (w == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            // away_ lets only real changes through: a shown event for a window that was not
            // minimized reports nothing. If several changes arrive in one call, the last one is
            // returned.
            if (w == SDL_WINDOWEVENT_MINIMIZED && !away_) {
                away_ = true;
                change = Away::Left;
            } else if ((w == SDL_WINDOWEVENT_RESTORED || w == SDL_WINDOWEVENT_SHOWN) && away_) {
                away_ = false;
                change = Away::Back;
            }
        }
        if (input) input->take(e, m);
    }
    return change;
}

void GameWindow::draw(Engine& engine, FramePixels* capture) {
    if (!renderer_ || !drawer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    drawer_->draw(engine, renderer_, w, h);
    if (capture) {
        capture->width = w;
        capture->height = h;
        // Four bytes a pixel with no padding between rows, matching the pitch of w * 4 below. A
        // failed read leaves rgba empty, which is how the caller can tell.
        capture->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, capture->rgba.data(), w * 4) != 0)
            capture->rgba.clear();
    }
    SDL_RenderPresent(renderer_);
}

} // namespace tressel
