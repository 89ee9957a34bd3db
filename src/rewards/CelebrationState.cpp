/*
 * Runs the finished-look phase. Entry shows the screen, switches to the cutscene camera and builds
 * a new turning character; exit undoes the screen, particles and camera but leaves the character.
 */
#include "rewards/CelebrationState.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "services/CameraManager.h"

namespace tressel {

void CelebrationState::OnEnter() {
    setShown(mCelebrationUi, true);
    if (cameraManager) cameraManager->SetCutSceneCam();
    Engine& engine = gameObject()->engine();
    // Exit keeps the character, so the one from the previous entry is removed here; otherwise they
    // would pile up under characterParent.
    if (GameObject* old = character.get()) engine.destroy(old);
    character.reset();
    if (pf_characterTurning) {
        character = engine.instantiate(*pf_characterTurning, characterParent);
        if (Animator* a = character ? character->getComponentInChildren<Animator>(true) : nullptr) a->SetTrigger("turn");
    }
    setShown(particleEffect, true);
}

void CelebrationState::OnExit() {
    setShown(mCelebrationUi, false);
    setShown(coinsObj, true);
    setShown(particleEffect, false);
    if (cameraManager) cameraManager->SetInstaCam();
}

} // namespace tressel
