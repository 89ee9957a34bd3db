// The cost of drawing a frame at 540x960 with SDL's software renderer, as screenshots and a window
// without a graphics driver draw it: the drawing before the draw list against the draw list, over
// the same frames of the same recorded two levels (every seventh frame, the game stepped between
// draws with the clock stopped). Read BM_DrawFrameThroughTheDrawList over BM_DrawFrameAsBefore.
// BM_BuildDrawList is the share of it spent reading the game into the list.

#include "BenchSupport.h"
#include "LegacyFrameDrawer.h"

#include "frontend/FramePainter.h"
#include "play/AutoPlayer.h"
#include "play/GameRunner.h"
#include "play/InputRecording.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace tressel;
using namespace tressel::bench;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kStepsBetweenDraws = 7;
// Enough draws to go through the whole recording once.
constexpr int kDraws = 1400;

const InputRecording& recording() {
    static const std::optional<InputRecording> rec = [] {
        QuietLog quiet;
        NoTranscript none;
        ScratchDir dir("draw");
        const std::string path = dir.file("levels.jsonl");
        {
            GameRunner runner(GameRunner::Options::seeded(1, {}, "ready"));
            InputRecorder recorder;
            if (!recorder.attach(runner, path, "ready")) return std::optional<InputRecording>();
            runner.boot();
            AutoPlayer player(runner, {2, true});
            if (!player.run() || !recorder.finish()) return std::optional<InputRecording>();
        }
        std::string error;
        return InputRecording::load(path, error);
    }();
    if (!rec) std::abort();
    return *rec;
}

// The same frames for each drawer: the replay from its start, stepped between draws.
template <class Draw>
void drawFrames(benchmark::State& state, Draw&& draw) {
    QuietLog quiet;
    NoTranscript none;
    const InputRecording& rec = recording();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError("no software renderer");
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    auto replay = std::make_unique<InputReplay>(rec, std::string());
    if (!replay->start()) state.SkipWithError("the recording does not replay");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kStepsBetweenDraws; ++i)
            if (!replay->step()) {
                replay = std::make_unique<InputReplay>(rec, std::string());
                replay->start();
            }
        state.ResumeTiming();
        draw(replay->runner().engine(), renderer);
    }
    replay.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

FontLibrary& fonts() {
    static FontLibrary library;
    static const bool loaded = library.load();
    if (!loaded) std::abort();
    return library;
}

void BM_DrawFrameAsBefore(benchmark::State& state) {
    OldFrameDrawer drawer(fonts());
    drawFrames(state, [&](Engine& engine, SDL_Renderer* renderer) {
        drawer.draw(engine, renderer, kWidth, kHeight);
        SDL_RenderPresent(renderer);
    });
    drawer.releaseTextures();
}
BENCHMARK(BM_DrawFrameAsBefore)->Iterations(kDraws)->Unit(benchmark::kMillisecond);

void BM_DrawFrameThroughTheDrawList(benchmark::State& state) {
    FramePainter drawer(fonts());
    drawFrames(state, [&](Engine& engine, SDL_Renderer* renderer) {
        drawer.draw(engine, renderer, kWidth, kHeight);
        SDL_RenderPresent(renderer);
    });
    drawer.releaseTextures();
}
BENCHMARK(BM_DrawFrameThroughTheDrawList)->Iterations(kDraws)->Unit(benchmark::kMillisecond);

void BM_BuildDrawList(benchmark::State& state) {
    FramePainter drawer(fonts());
    DrawList list;
    drawFrames(state, [&](Engine& engine, SDL_Renderer*) {
        drawer.build(engine, kWidth, kHeight, list);
        benchmark::DoNotOptimize(list.commands.data());
    });
}
BENCHMARK(BM_BuildDrawList)->Iterations(kDraws)->Unit(benchmark::kMillisecond);

} // namespace
