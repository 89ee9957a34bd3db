// One frame of the game in each of its activities: the hub waiting for the player, a play phase
// (trimming) whose mini-game waits for input, colouring on the game's own textures, the shower
// waiting over a head full of foam (the most particles a phase has), ironing, and each reward
// screen (the celebration, the scoring, the item and the tool unlocked, the tip jar) waiting for
// its buttons. Steady frames allocate nothing: allocations_per_frame reads 0. Each brings the
// game to its activity itself and checks it stays there while measured. The baseline in the
// same run is one frame of an engine with no objects (EngineBench): read each over it.

#include "BenchSupport.h"

#include "flow/GameFlow.h"
#include "meta/HubUi.h"
#include "phases/PlayPhasesControl.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "rewards/RewardPhasesControl.h"
#include "steps/ShowerHandle.h"
#include "steps/WashingHands.h"
#include "steps/WashingStep.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace tressel;
using namespace tressel::bench;

enum class Activity { Hub, PlayPhase, Coloring, Shower, Ironing, Celebration, Scoring, ItemUnlock, ToolsUnlock, TipJar };

struct Game {
    QuietLog quiet;
    NoTranscript none;
    GameRunner runner{GameRunner::Options::seeded(1, {}, "ready")};
    GameFlow* flow = nullptr;
    PlayPhasesControl* phases = nullptr;
    RewardPhasesControl* rewards = nullptr;
    HubUi* hub = nullptr;

    // Steps until the condition holds; false when it did not within a minute of game time.
    bool stepUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 3600; ++i) {
            if (condition()) return true;
            runner.step();
        }
        return condition();
    }

    bool in(Activity a) {
        switch (a) {
        case Activity::Hub: return flow->CurrentStateId() == GameState::Hub;
        case Activity::PlayPhase: return flow->CurrentStateId() == GameState::Play && phases->CurrentPhase().has_value();
        case Activity::Coloring: return phases->CurrentPhase() == PlayPhase::Coloring;
        case Activity::Ironing: return phases->CurrentPhase() == PlayPhase::Combing;
        case Activity::Celebration: return rewards->CurrentPhase() == RewardPhase::Celebration;
        case Activity::Shower: {
            const ShowerHandle* shower = showerHandle();
            return phases->CurrentPhase() == PlayPhase::Washing && shower && shower->isActiveAndEnabled() && !shower->showerEnded;
        }
        case Activity::Scoring: return rewards->CurrentPhase() == RewardPhase::Scoring;
        case Activity::ItemUnlock: return rewards->CurrentPhase() == RewardPhase::ItemUnlock;
        case Activity::ToolsUnlock: return rewards->CurrentPhase() == RewardPhase::ToolsUnlock;
        case Activity::TipJar: return rewards->CurrentPhase() == RewardPhase::TipJar;
        }
        return false;
    }

    const ShowerHandle* showerHandle() {
        const WashingStep* step = runner.engine().findObjectOfType<WashingStep>(true);
        return step && step->showerHand ? step->showerHand->getComponent<ShowerHandle>() : nullptr;
    }

    // The services before washing end through their completion call; the shampoo is held
    // through by the finger once the hands are in.
    bool reachShower() {
        for (int i = 0; i < 7 && phases->CurrentPhase() && phases->CurrentPhase() != PlayPhase::Washing; ++i) {
            phases->_OnPhaseFinished();
            runner.run(30);
        }
        const WashingStep* step = runner.engine().findObjectOfType<WashingStep>(true);
        const WashingHands* hands = step ? step->handParent->getComponentInChildren<WashingHands>(true) : nullptr;
        if (!hands || !stepUntil([&] { return !hands->isShampooDone; })) return false;
        InputFrame held;
        held.pointerHeld = true;
        held.pointerPosition = {Input::screenWidth() * 0.5f, Input::screenHeight() * 0.55f};
        for (int i = 0; i < 3600 && !hands->isShampooDone; ++i) {
            runner.input().queue(held);
            runner.step();
        }
        InputFrame lifted = held;
        lifted.pointerHeld = false;
        runner.input().queue(lifted);
        return stepUntil([&] { return in(Activity::Shower); });
    }

    // Levels played through before the one measured. Level 1 goes straight into play, so it is
    // played first: then the hub of level 2 waits for its play button, and level 2 unlocks an
    // item. Ironing waits for a customer who asks for it with the hub, not the salon of a new day,
    // before her: level 5's. Level 6 unlocks a tool and ends its day with the tip jar.
    static int levelsBefore(Activity a) {
        switch (a) {
        case Activity::Ironing: return 4;
        case Activity::ToolsUnlock:
        case Activity::TipJar: return 5;
        default: return 1;
        }
    }

    // Taps the first usable control of the reward screen shown, once the input is idle.
    void tapRewardControl() {
        if (!runner.input().idle()) return;
        for (Button* b : runner.engine().findObjectsOfType<Button>())
            if (b->interactable && b->gameObject()->isChildOf(rewards->mRewardUi)) {
                Ui::queueTap(runner.input(), *b);
                return;
            }
    }

    bool reach(Activity a) {
        runner.boot();
        AutoPlayer first(runner, {levelsBefore(a), true});
        if (!first.run()) return false;
        Engine& e = runner.engine();
        flow = e.findObjectOfType<GameFlow>();
        phases = e.findObjectOfType<PlayPhasesControl>(true);
        rewards = e.findObjectOfType<RewardPhasesControl>(true);
        hub = e.findObjectOfType<HubUi>(true);
        if (!flow || !phases || !rewards || !hub) return false;
        if (!stepUntil([&] { return in(Activity::Hub) && hub->tapToStart && hub->tapToStart->activeInHierarchy(); }))
            return false;
        // Let the hub settle (the customer walks in).
        runner.run(600);
        if (a == Activity::Hub) return in(a);
        auto* play = hub->tapToStart->getComponent<Button>();
        if (!play) return false;
        Ui::queueTap(runner.input(), *play);
        if (!stepUntil([&] { return in(Activity::PlayPhase); })) return false;
        if (a == Activity::PlayPhase) {
            runner.run(120);
            return in(a);
        }
        if (a == Activity::Coloring || a == Activity::Ironing) {
            // The services before it end through their completion call.
            for (int i = 0; i < 7 && phases->CurrentPhase() && !in(a); ++i) {
                phases->_OnPhaseFinished();
                runner.run(30);
            }
            runner.run(120);
            return in(a);
        }
        if (a == Activity::Shower) {
            if (!reachShower()) return false;
            runner.run(120);
            return in(a);
        }
        // Every service ends through its completion call, as the autoplayer's stand-in does.
        for (int i = 0; i < 7 && !rewards->CurrentPhase(); ++i) {
            if (phases->CurrentPhase()) phases->_OnPhaseFinished();
            runner.run(30);
        }
        if (a == Activity::Celebration) {
            runner.run(120);
            return in(a);
        }
        // Each screen before it waits for its next control.
        const bool reached = stepUntil([&] {
            if (in(a)) return true;
            if (rewards->CurrentPhase()) tapRewardControl();
            return false;
        });
        if (!reached) return false;
        // Past the coin flight, waiting for the player.
        runner.run(600);
        return in(a);
    }
};

void frameOf(benchmark::State& state, Activity activity) {
    Game game;
    if (!game.reach(activity)) {
        state.SkipWithError("the game did not reach the activity");
        return;
    }
    const std::uint64_t allocationsBefore = allocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        game.runner.step();
        ++frames;
    }
    const std::uint64_t allocations = allocationCount() - allocationsBefore;
    if (!game.in(activity)) state.SkipWithError("the game left the activity while measured");
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["components"] = static_cast<double>(game.runner.engine().componentCount());
}

void BM_FrameOfHub(benchmark::State& state) { frameOf(state, Activity::Hub); }
BENCHMARK(BM_FrameOfHub);

void BM_FrameOfPlayPhase(benchmark::State& state) { frameOf(state, Activity::PlayPhase); }
BENCHMARK(BM_FrameOfPlayPhase);

void BM_FrameOfColoring(benchmark::State& state) { frameOf(state, Activity::Coloring); }
BENCHMARK(BM_FrameOfColoring);

void BM_FrameOfShowerOverFoam(benchmark::State& state) { frameOf(state, Activity::Shower); }
BENCHMARK(BM_FrameOfShowerOverFoam);

void BM_FrameOfIroning(benchmark::State& state) { frameOf(state, Activity::Ironing); }
BENCHMARK(BM_FrameOfIroning);

void BM_FrameOfCelebration(benchmark::State& state) { frameOf(state, Activity::Celebration); }
BENCHMARK(BM_FrameOfCelebration);

void BM_FrameOfScoring(benchmark::State& state) { frameOf(state, Activity::Scoring); }
BENCHMARK(BM_FrameOfScoring);

void BM_FrameOfItemUnlock(benchmark::State& state) { frameOf(state, Activity::ItemUnlock); }
BENCHMARK(BM_FrameOfItemUnlock);

void BM_FrameOfToolsUnlock(benchmark::State& state) { frameOf(state, Activity::ToolsUnlock); }
BENCHMARK(BM_FrameOfToolsUnlock);

void BM_FrameOfTipJar(benchmark::State& state) { frameOf(state, Activity::TipJar); }
BENCHMARK(BM_FrameOfTipJar);

} // namespace
