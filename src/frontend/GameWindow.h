#pragma once

#include "frontend/FontLibrary.h"
#include "frontend/FramePainter.h"
#include "platform/Input.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace tressel {

class Engine;

// What the window's devices say, as the game reads input: the left mouse button is the one
// finger, at the window's point mapped onto the game's screen; Escape is the back key.
class WindowInput : public InputSource {
public:
    InputFrame poll(std::int64_t frame) override;
    // Takes one window event; the mapping is the window's current one.
    void take(const SDL_Event& event, const ScreenMapping& mapping);

private:
    bool held_ = false;
    Vec2 pointer_{};
    bool escape_ = false;
    // A press and release within one frame still reach the game: the release waits a frame.
    bool releaseNext_ = false;
};

// A resizable portrait window that shows the game letterboxed.
class GameWindow {
public:
    enum class Away { None, Left, Back };

    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with error() when there is no display or the window cannot be made.
    bool open(const std::string& title, float scale);
    const std::string& error() const { return error_; }

    // Takes the pending window events: input into `input` (when given), closing as a quit.
    // Returns whether the window went away (minimized or lost focus) or came back this call.
    Away pumpEvents(WindowInput* input);
    bool closed() const { return closed_; }

    // Draws the frame; with `capture`, its pixels are read back before it is shown.
    void draw(Engine& engine, FramePixels* capture = nullptr);
    ScreenMapping mapping() const;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<FramePainter> drawer_;
    std::string error_;
    bool closed_ = false;
    bool away_ = false;
    bool videoReady_ = false;
};

} // namespace tressel
