/*
 * Swings a bar about a pivot a little on each update, scaled by frame time, until its rotation
 * reaches a limit.
 */
#include "rewards/PlayableAds.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace tressel {

void PlayableAds::update() {
    // This is a quaternion component, not an angle: for a turn about z alone it is the sine of
    // half the angle, so 0.99 is about 164 degrees.
    if (!bar || bar->rotation().z >= 0.99f) return;
    const Quat turn = Quat::euler({0, 0, kDegreesPerSecond * Time::deltaTime()});
    const Vec3 pivot = target ? target->position() : bar->position();
    // Turns the bar's offset from the pivot; with no target that offset is zero and the bar spins
    // in place.
    bar->setPosition(pivot + turn.rotate(bar->position() - pivot));
    bar->setRotation(turn * bar->rotation());
}

} // namespace tressel
