// One frame of the runner with 1,000 idle components, against one frame of an engine with no
// components, measured in the same run: read the first over the second.

#include "platform/Engine.h"

#include <benchmark/benchmark.h>

namespace {

using namespace tressel;

struct Idle : Component {
    int frames = 0;
    void update() override { ++frames; }
};

void BM_FrameOfEmptyEngine(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.step();
}
BENCHMARK(BM_FrameOfEmptyEngine);

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Engine engine;
    const auto count = state.range(0);
    // Ten objects of a hundred children each, one idle component per child: a scene-like tree.
    for (int r = 0; r < 10; ++r) {
        GameObject* root = engine.createObject("root");
        for (int i = 0; i < count / 10; ++i) engine.createObject("child", root)->addComponent<Idle>();
    }
    engine.step(); // starts
    for (auto _ : state) engine.step();
    state.counters["components"] = static_cast<double>(engine.componentCount());
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(1000);

} // namespace
