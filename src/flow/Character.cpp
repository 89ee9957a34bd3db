#include "flow/Character.h"

#include "flow/CharacterHandler.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "progression/Progress.h"
#include "rewards/RewardPhasesControl.h"

namespace tressel {

void Character::awake() {
    Engine& engine = gameObject()->engine();
    mRewardPhasesControl = engine.findObjectOfType<RewardPhasesControl>(true);
    mPlayPhasesControl = engine.findObjectOfType<PlayPhasesControl>(true);
    request = Progress::Instance().GetNextCustomerRequest();
    if (mRewardPhasesControl) listen(mRewardPhasesControl->OnRewardsComplete, [this] { OnRewardsComplete(); });
}

void Character::OnRewardsComplete() {
    invoke(1.0f, [this] { MoveCharaterOut(); });
}

void Character::MoveCharaterOut() {
    if (Animator* a = gameObject()->getComponentInChildren<Animator>(true)) a->SetBool("walkOut", true);
}

void Character::CharacterMovedIn() {
    GameObject* parent = gameObject()->parent();
    if (CharacterHandler* h = parent ? parent->getComponent<CharacterHandler>() : nullptr) h->PlayerEntered();
}

void Character::CharacterMovedOut() { gameObject()->engine().destroy(gameObject()); }

bool Character::onAnimationEvent(const std::string& function) {
    if (function == "CharacterMovedIn") {
        CharacterMovedIn();
        return true;
    }
    if (function == "CharacterMovedOut") {
        CharacterMovedOut();
        return true;
    }
    return false;
}

} // namespace tressel
