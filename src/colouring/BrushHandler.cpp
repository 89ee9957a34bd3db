/*
 * Moves the object by the difference between successive touch positions while the pointer is held
 * off the UI, and separately raises a clip value on the mesh's shared material while a key is
 * held.
 */
#include "colouring/BrushHandler.h"

#include "hair/HairData.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"

namespace tressel {

void BrushHandler::start() {
    HairData* hair = mesh ? mesh->getComponentInParent<HairData>() : nullptr;
    if (!hair || hair->positions.empty()) return;
    if (GameObject* first = hair->positions.front().get()) gameObject()->setPosition(first->position());
}

void BrushHandler::update() {
    const Vec2 touch = Input::mousePosition();
    const bool held = Input::getMouseButton(0);
    if (held && !Ui::isPointerOverUi()) {
        // The first held frame only records the position; otherwise a new touch would jump by its
        // distance from the last one.
        if (mTouching) {
            const Vec2 d = touch - mLastTouch;
            Vec3 p = gameObject()->position();
            p.x += d.x * 0.001f;
            p.y += d.y * 0.001f;
            gameObject()->setPosition(p);
        }
        mTouching = true;
        mLastTouch = touch;
    } else {
        mTouching = false;
    }
    if (Input::getKey(Key::Space) && mesh) {
        clip += 0.01f;
        if (auto* r = mesh->getComponent<Renderer>())
            if (MaterialPtr m = r->sharedMaterial()) m->setFloat(kClipProperty, clip);
    }
}

} // namespace tressel
