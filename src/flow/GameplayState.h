#pragma once

#include "shared/State.h"
#include "shared/StateMachine.h"

#include <cstdint>
#include <optional>

namespace tressel {

class GameFlow;
class GameObject;
class PlayPhasesControl;
class RewardPhasesControl;

enum class PlayState : std::int32_t { PlayPhases = 0, RewardPhases = 1 };

// One played level: the services, then the rewards. Here a level counts as done: the level
// advances (wrapping after the last), VIP levels are recorded and granted, and the player goes
// back to the hub or, on a new day, to the salon.
class GameplayState : public State {
public:
    GameFlow* mGameFlow = nullptr;
    PlayPhasesControl* mPlayPhasesControl = nullptr;
    RewardPhasesControl* mRewardPhasesControl = nullptr;
    int lastMilstone = 0;
    GameObject* fadeIn = nullptr;
    bool wasVipLevel = false;

    void OnEnter() override;
    void OnExit() override {}
    bool OnBackButtonPressed() override;

    void OnGameplayComplete();
    void OnGameplayCanceled();
    void OnRewardsComplete();
    void FadeInEffect();

    StateMachine<PlayState>* Machine() { return mStateMachine ? &*mStateMachine : nullptr; }

protected:
    void awake() override;

private:
    std::optional<StateMachine<PlayState>> mStateMachine;
};

} // namespace tressel
