// Ray casts and physics steps, each beside a baseline measured in the same run:
//  - a ray cast against 100 colliders over the bare ray-shape arithmetic for the same 100 shapes
//    (what the world adds: transforms to world space, liveness, layers, the nearest pick);
//  - a frame with one physics step, 50 trigger pairs in contact and 1,000 particles meeting a
//    trigger volume, over the same frame of the same 100 objects with no colliders or particles.
// Read each first one over its baseline.

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace tressel;

struct Counter : Component {
    int reports = 0;
    void onTriggerStay(Collider&) override { ++reports; }
    void fixedUpdate() override {}
};

// 100 colliders of the three kinds spread over a 10 x 10 grid in front of the ray's origin,
// a third of them on another layer; the ray goes down the middle and hits a few.
void spreadColliders(Engine& engine) {
    for (int i = 0; i < 100; ++i) {
        GameObject* o = engine.createObject("c");
        o->setPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 5.0f + static_cast<float>(i % 7)});
        o->setLayer(i % 3 == 0 ? 9 : 8);
        switch (i % 3) {
        case 0: o->addComponent<SphereCollider>(); break;
        case 1: o->addComponent<BoxCollider>(); break;
        default: o->addComponent<CapsuleCollider>(); break;
        }
    }
}

void BM_RayShapeArithmetic100(benchmark::State& state) {
    Engine engine;
    spreadColliders(engine);
    std::vector<Shape> shapes;
    for (Collider* c : engine.physics().colliders()) shapes.push_back(c->worldShape());
    const Ray ray({0.2f, 0.3f, -10}, {0.01f, 0.02f, 1});
    for (auto _ : state) {
        float best = kInfinity;
        for (const Shape& s : shapes) {
            float d = 0;
            if (s.raycast(ray, kInfinity, d) && d < best) best = d;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_RayShapeArithmetic100);

void BM_RaycastAgainst100Colliders(benchmark::State& state) {
    Engine engine;
    spreadColliders(engine);
    const Ray ray({0.2f, 0.3f, -10}, {0.01f, 0.02f, 1});
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += engine.physics().raycast(ray, hit, kInfinity, 1 << 8) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["colliders"] = static_cast<double>(engine.physics().colliders().size());
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAgainst100Colliders);

// 50 frames a second: one physics step a frame.
constexpr int kFps = 50;

void BM_FrameOf100ObjectsWithoutPhysics(benchmark::State& state) {
    Engine engine{Engine::Settings{1, kFps}};
    for (int i = 0; i < 100; ++i) engine.createObject("o")->addComponent<Counter>();
    engine.step();
    for (auto _ : state) engine.step();
}
BENCHMARK(BM_FrameOf100ObjectsWithoutPhysics);

void BM_FrameWith50TriggerPairsAnd1000Particles(benchmark::State& state) {
    Engine engine{Engine::Settings{1, kFps}};
    // Pairs two units apart along x, each a trigger sphere and a box overlapping it.
    for (int i = 0; i < 50; ++i) {
        const Vec3 at{static_cast<float>(i % 10) * 2.0f, static_cast<float>(i / 10) * 2.0f, 0};
        GameObject* zone = engine.createObject("zone");
        zone->setPosition(at);
        zone->addComponent<SphereCollider>()->isTrigger = true;
        zone->addComponent<Counter>();
        GameObject* hand = engine.createObject("hand");
        hand->setPosition(at + Vec3{0.3f, 0, 0});
        hand->addComponent<BoxCollider>();
        hand->addComponent<Counter>();
    }
    // A foam bed of 1,000 particles under a spray volume that counts them.
    GameObject* spray = engine.createObject("spray");
    spray->setPosition({0, 0, 20});
    auto* volume = spray->addComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    ParticleSystem* foam = engine.createObject("foam")->addComponent<ParticleSystem>();
    foam->gameObject()->setPosition({0, 0, 20});
    foam->rateOverTime = 0;
    foam->startSpeed = 0;
    foam->startLifetime = 1e9f;
    foam->shape = ParticleSystem::EmitShape::Box;
    foam->shapeScale = {4, 1, 1};
    foam->killOnTriggerEnter = false;
    foam->triggers = {volume};
    foam->emit(1000);
    engine.step();
    for (auto _ : state) engine.step();
    state.counters["contacts"] = static_cast<double>(engine.physics().contactCount());
    state.counters["particles"] = static_cast<double>(foam->particleCount());
}
BENCHMARK(BM_FrameWith50TriggerPairsAnd1000Particles);

} // namespace
