#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace tressel {

enum class Key { Escape, Space, Return, Left, Right, Up, Down };

// What the devices report for one frame: which keys are held and where the one pointer is.
struct InputFrame {
    std::vector<Key> keysHeld;
    bool pointerHeld = false;
    Vec2 pointerPosition{};
};

// Pluggable input: the engine asks it once per frame, before anything else runs.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputFrame poll(std::int64_t frame) = 0;
};

// Input given ahead by a test or the autoplayer. Each queued frame is used once; after the
// queue runs dry, the last pointer position stays and nothing is held.
class ScriptedInput : public InputSource {
public:
    InputFrame poll(std::int64_t frame) override;

    // Holds the key for the next frame and releases it on the frame after (when "up" is seen).
    void tapKey(Key key);
    void queue(InputFrame frame) { frames_.push_back(std::move(frame)); }
    bool idle() const { return frames_.empty(); }
    void clear() { frames_.clear(); }
    // The frames still to come, oldest first.
    const std::deque<InputFrame>& queued() const { return frames_; }

private:
    std::deque<InputFrame> frames_;
    Vec2 lastPointer_{};
};

// Per-frame input state as the game reads it. Edges ("down", "up") hold for exactly one frame.
class Input {
public:
    static bool getKey(Key key);
    static bool getKeyDown(Key key);
    static bool getKeyUp(Key key);

    static bool getMouseButton(int button = 0);
    static bool getMouseButtonDown(int button = 0);
    static bool getMouseButtonUp(int button = 0);
    static Vec2 mousePosition();

    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int width, int height);
    // Only one pointer is ever read; the switch is kept so the game can state that it wants one.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);

    // Fed by the engine once per frame.
    static void apply(const InputFrame& frame);
    static void reset();
};

} // namespace tressel
