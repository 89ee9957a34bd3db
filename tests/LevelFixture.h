#pragma once

#include "play/GameRunner.h"
#include "platform/GameObject.h"
#include "flow/GameFlow.h"
#include "phases/PlayPhasesControl.h"
#include "progression/Progress.h"
#include "rewards/RewardPhasesControl.h"

#include <functional>
#include <optional>
#include <vector>

namespace tressel::testing {

// The main scene with the player at a chosen level, the services kit recording and answering at
// once. start() enters the customer's services directly, as the play button would.
struct LevelFixture {
    GameRunner runner;

    LevelFixture(int level, bool vip = false, std::function<void(Progress&)> prepare = {}, std::uint64_t seed = 3)
        : runner(GameRunner::Options::seeded(seed)) {
        Progress& p = Progress::Instance();
        p.SetCurrentLevel(level);
        p.SetIS_VIP_LEVEL(vip);
        if (prepare) prepare(p);
        runner.boot();
        for (int i = 0; i < 10 && !flow(); ++i) runner.step();
    }
    Engine& engine() { return runner.engine(); }
    GameFlow* flow() { return engine().findObjectOfType<GameFlow>(); }
    PlayPhasesControl* phases() { return engine().findObjectOfType<PlayPhasesControl>(true); }
    RewardPhasesControl* rewards() { return engine().findObjectOfType<RewardPhasesControl>(true); }

    void start() {
        if (flow()->CurrentStateId() != GameState::Play) flow()->_SwitchState(GameState::Play);
    }
    // Ends every phase that runs, as its mini-game would; returns the phases that ran.
    std::vector<PlayPhase> playAllPhases() {
        std::vector<PlayPhase> ran;
        for (int guard = 0; guard < 8; ++guard) {
            auto p = phases()->CurrentPhase();
            if (!p) break;
            ran.push_back(*p);
            phases()->_OnPhaseFinished();
        }
        return ran;
    }
};

// How many of the objects are shown.
inline int shownCount(const std::vector<GameObject*>& objects) {
    int n = 0;
    for (GameObject* o : objects) n += o->activeInHierarchy() ? 1 : 0;
    return n;
}

} // namespace tressel::testing
