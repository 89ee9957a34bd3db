/*
 * Declares the reward phase that shows the turning customer, holding the scene objects that its
 * entry and exit switch and the character it builds.
 */
#pragma once

#include "platform/Object.h"
#include "rewards/RewardState.h"

namespace tressel {

class CameraManager;
struct Template;

// The finished look: the turning customer on the celebration screen.
class CelebrationState : public RewardState {
public:
    GameObject* mCelebrationUi = nullptr;
    GameObject* coinsObj = nullptr;
    CameraManager* cameraManager = nullptr;
    // When unset, entry still shows the screen, but with no character.
    const Template* pf_characterTurning = nullptr;
    GameObject* characterParent = nullptr;
    // Made by the last entry; it outlives OnExit and is destroyed by the next OnEnter.
    Ref<GameObject> character;
    GameObject* particleEffect = nullptr;

    void OnEnter() override;
    void OnExit() override;

protected:
    GameObject* Screen() const override { return mCelebrationUi; }
};

} // namespace tressel
