#pragma once

#include "flow/State.h"
#include "flow/StateMachine.h"
#include "rewards/RewardPhase.h"

#include <array>
#include <optional>

namespace tressel {

class GameObject;
struct AudioClip;

// The rewards after one customer: six phases in a fixed order, each shown or passed at once.
class RewardPhasesControl : public State {
public:
    static constexpr std::array<RewardPhase, 6> PHASES = {RewardPhase::Celebration, RewardPhase::Scoring,
                                                          RewardPhase::ItemUnlock,  RewardPhase::ToolsUnlock,
                                                          RewardPhase::FreePaintUnlock, RewardPhase::TipJar};

    Event<> OnRewardsComplete;
    GameObject* mRewardUi = nullptr;
    const AudioClip* audio_levelComplete = nullptr;

    void OnEnter() override;
    void OnExit() override {}

    void _OnPhaseComplete();
    void _OnPhaseCompleteNew();
    void ShowPostLevelInterstitial();

    int PhaseCursor() const { return mPhaseCursor; }
    // The phase being shown, none between customers.
    std::optional<RewardPhase> CurrentPhase() const;
    StateMachine<RewardPhase>* Machine() { return mRewardPhasesStateMachine ? &*mRewardPhasesStateMachine : nullptr; }

protected:
    void awake() override;

private:
    int mPhaseCursor = 0;
    std::optional<StateMachine<RewardPhase>> mRewardPhasesStateMachine;
};

} // namespace tressel
