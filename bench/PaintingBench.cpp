// Painting and counting on six hair strands, all measured in the same run:
// - BM_StampWithRunningCounts/256 over BM_RecountOneColour/256 and BM_RecountAllColours/256:
//   what a brush stamp costs with the counts kept up as it paints, against what counting the six
//   strands' textures afresh would cost (the goal is a stamp at least 100 times cheaper);
// - BM_ColouringFrame/N (one stamp of the dragged brush, then the measurement: the counters'
//   reports for the picked colour) at 64, 256 and 512 texels a side, each over
//   BM_RecountOneColour/N, and over one another: the frame's cost follows the brush's
//   footprint in texels.

#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Renderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace tressel;

constexpr Color kPaint{0.9f, 0.1f, 0.3f};
constexpr Color kOther{0.1f, 0.2f, 0.9f};

// Six strands side by side as the hair templates lay them out (each 0.3 wide and 1.2 long),
// painted with the guided brush's radius.
struct Hair {
    Engine engine;
    Texture start;
    std::vector<ColorCounter*> counters;
    SpherePaintTool* tool = nullptr;
    int frame = 0;

    explicit Hair(int size) {
        start.allocate(size, size, {120, 80, 40, 255});
        for (int i = 0; i < 6; ++i) {
            GameObject* s = engine.createObject("Strand");
            s->setPosition({-0.9f + 0.3f * static_cast<float>(i), 0.6f, 0});
            s->addComponent<SkinnedMeshRenderer>()->setSharedMaterial(Material::create("hair"));
            auto* p = s->addComponent<Paintable>();
            p->axisU = {0.3f, 0, 0};
            p->axisV = {0, -1.2f, 0};
            s->addComponent<PaintableTexture>()->startingTexture = &start;
            counters.push_back(s->addComponent<ColorCounter>());
        }
        GameObject* brush = engine.createObject("Brush");
        tool = brush->addComponent<SpherePaintTool>();
        tool->radius = 0.12f;
        tool->color = kPaint;
        engine.step();
        // A first pass over everything, so the measured stamps are those of a drag in progress.
        for (int i = 0; i < 400; ++i) stamp();
    }

    // The brush sweeps the hair in a zig-zag, a little further each frame, and changes colour
    // every sweep, so each stamp repaints the texels ahead of it.
    void stamp() {
        const float t = static_cast<float>(frame++) * 0.02f;
        const float sweep = std::floor(t / 1.8f);
        const float x = std::fmod(t, 1.8f) - 0.9f;
        const float y = 0.5f - std::fmod(sweep * 0.15f, 1.1f);
        tool->color = static_cast<int>(sweep) % 2 == 0 ? kPaint : kOther;
        tool->paintAt({x, y, 0.05f});
    }

    int measure() {
        int s = 0;
        for (ColorCounter* c : counters) s += c->count(kPaint);
        return s;
    }
};

void BM_RecountOneColour(benchmark::State& state) {
    Hair hair(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int s = 0;
        for (ColorCounter* c : hair.counters) s += c->recount(kPaint);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_RecountOneColour)->Arg(64)->Arg(256)->Arg(512);

void BM_RecountAllColours(benchmark::State& state) {
    Hair hair(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (ColorCounter* c : hair.counters)
            for (PaintableTexture* t : c->gameObject()->getComponents<PaintableTexture>()) {
                auto counts = t->recountAll();
                benchmark::DoNotOptimize(counts);
            }
}
BENCHMARK(BM_RecountAllColours)->Arg(256);

void BM_StampWithRunningCounts(benchmark::State& state) {
    Hair hair(static_cast<int>(state.range(0)));
    for (auto _ : state) hair.stamp();
}
BENCHMARK(BM_StampWithRunningCounts)->Arg(256);

void BM_ColouringFrame(benchmark::State& state) {
    Hair hair(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        hair.stamp();
        benchmark::DoNotOptimize(hair.measure());
    }
}
BENCHMARK(BM_ColouringFrame)->Arg(64)->Arg(256)->Arg(512);

} // namespace
