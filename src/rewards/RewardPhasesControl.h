#pragma once

#include "rewards/RewardPhase.h"
#include "shared/State.h"
#include "shared/StateMachine.h"

#include <array>
#include <cstdint>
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
    void CompleteAfterInterstitial(const char* location);

    int mPhaseCursor = 0;
    // The interstitial being waited for (0: none). A second press meanwhile must not ask again,
    // since each answer would end one more phase; an answer for an older request is ignored.
    std::uint64_t mPendingInterstitial = 0;
    std::uint64_t mInterstitialRequests = 0;
    std::optional<StateMachine<RewardPhase>> mRewardPhasesStateMachine;
};

} // namespace tressel
