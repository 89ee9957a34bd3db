/*
 * Turns per-frame input snapshots into the state the game polls. ScriptedInput hands out its
 * queued frames one by one, Input::apply compares a frame with the held flags left by the one
 * before to find presses and releases, and the getters read the result from one process-wide
 * state. Applying the same frame twice would clear its edges, so apply belongs once per frame.
 */
#include "platform/Input.h"

#include <algorithm>

namespace tressel {

namespace {
// One slot per Key, Escape 0 to Down 6; a new enumerator needs this raised, or idx would reach
// past the arrays.
constexpr int kKeyCount = 7;
struct State {
    bool held[kKeyCount] = {};
    bool down[kKeyCount] = {};
    bool up[kKeyCount] = {};
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vec2 pointer{};
    int width = 1080, height = 1920;
    bool multiTouch = true;
};
State& state() {
    static State s;
    return s;
}
int idx(Key k) { return static_cast<int>(k); }
} // namespace

InputFrame ScriptedInput::poll(std::int64_t) {
    if (frames_.empty()) {
        InputFrame idle;
        idle.pointerPosition = lastPointer_;
        return idle;
    }
    InputFrame f = std::move(frames_.front());
    frames_.pop_front();
    lastPointer_ = f.pointerPosition;
    return f;
}

void ScriptedInput::tapKey(Key key) {
    InputFrame f;
    f.keysHeld.push_back(key);
    f.pointerPosition = lastPointer_;
    frames_.push_back(std::move(f));
    // The release is a frame of its own, so input queued next cannot swallow it.
    InputFrame released;
    released.pointerPosition = lastPointer_;
    frames_.push_back(std::move(released));
}

bool Input::getKey(Key k) { return state().held[idx(k)]; }
bool Input::getKeyDown(Key k) { return state().down[idx(k)]; }
bool Input::getKeyUp(Key k) { return state().up[idx(k)]; }
bool Input::getMouseButton(int b) { return b == 0 && state().pointerHeld; }
bool Input::getMouseButtonDown(int b) { return b == 0 && state().pointerDown; }
bool Input::getMouseButtonUp(int b) { return b == 0 && state().pointerUp; }
Vec2 Input::mousePosition() { return state().pointer; }
int Input::screenWidth() { return state().width; }
int Input::screenHeight() { return state().height; }
void Input::setScreenSize(int w, int h) {
    state().width = w;
    state().height = h;
}

bool Input::multiTouchEnabled() { return state().multiTouch; }
void Input::setMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }

void Input::apply(const InputFrame& f) {
    State& s = state();
    for (int k = 0; k < kKeyCount; ++k) {
        const bool now = std::find(f.keysHeld.begin(), f.keysHeld.end(), static_cast<Key>(k)) != f.keysHeld.end();
        // Edges come from the old held flag, so that is overwritten last: up, held, held, up gives
        // a down edge on the second frame and an up edge on the fourth.
        s.down[k] = now && !s.held[k];
        s.up[k] = !now && s.held[k];
        s.held[k] = now;
    }
    s.pointerDown = f.pointerHeld && !s.pointerHeld;
    s.pointerUp = !f.pointerHeld && s.pointerHeld;
    s.pointerHeld = f.pointerHeld;
    s.pointer = f.pointerPosition;
}

void Input::reset() {
    // Only the screen size outlives a reset; multi-touch returns to true, and held keys drop
    // without an up edge.
    const int w = state().width, h = state().height;
    state() = State{};
    state().width = w;
    state().height = h;
}

} // namespace tressel
