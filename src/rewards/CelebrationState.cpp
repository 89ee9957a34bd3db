#include "rewards/CelebrationState.h"

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "services/CameraManager.h"

namespace tressel {

void CelebrationState::OnEnter() {
    Show(mCelebrationUi, true);
    if (cameraManager) cameraManager->SetCutSceneCam();
    Engine& engine = gameObject()->engine();
    if (GameObject* old = character.get()) engine.destroy(old);
    character.reset();
    if (pf_characterTurning) {
        character = engine.instantiate(*pf_characterTurning, characterParent);
        if (Animator* a = character ? character->getComponentInChildren<Animator>(true) : nullptr) a->SetTrigger("turn");
    }
    Show(particleEffect, true);
}

void CelebrationState::OnExit() {
    Show(mCelebrationUi, false);
    Show(coinsObj, true);
    Show(particleEffect, false);
    if (cameraManager) cameraManager->SetInstaCam();
}

} // namespace tressel
