#include "services/InputManager.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Ui.h"

namespace tressel {

InputManager* InputManager::mInstance = nullptr;
Event<Vec2> InputManager::MouseDragStarted;
Event<Vec2> InputManager::MouseDragged;
Event<Vec2> InputManager::MouseDragEnded;

void InputManager::ResetShared() {
    MouseDragStarted.clear();
    MouseDragged.clear();
    MouseDragEnded.clear();
}

void InputManager::awake() {
    Input::setMultiTouchEnabled(false);
    if (mInstance && mInstance != this) {
        Log::warning("More then one InputManager was created, destroying duplicates");
        gameObject()->engine().destroy(this);
        return;
    }
    mInstance = this;
    isFreePainting = 0;
    gameObject()->engine().dontDestroyOnLoad(gameObject());
}

void InputManager::onDestroy() {
    if (mInstance == this) mInstance = nullptr;
}

void InputManager::update() {
    // A pointer that is up and did not just come up raises nothing: no need to test it.
    if (!Input::getMouseButton() && !Input::getMouseButtonUp()) return;
    const Vec2 position = Input::mousePosition();
    if (Ui::isPointerOverUi(gameObject()->engine(), position)) return;

    if (Input::getMouseButtonDown()) {
        _lastMousePos = position;
        MouseDragStarted.raise(position);
    } else if (Input::getMouseButton()) {
        const float height = static_cast<float>(Input::screenHeight());
        // A zero-height screen would make every value infinite; treat it as no movement.
        const Vec2 delta = height > 0 ? (_lastMousePos - position) * (1.0f / height) : Vec2{};
        MouseDragged.raise(delta);
        _lastMousePos = position;
    } else if (Input::getMouseButtonUp()) {
        _lastMousePos = position;
        MouseDragEnded.raise(position);
    }
}

} // namespace tressel
