#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tressel {
namespace {

// Moves its object along x by the next entry of `steps` each frame, in its update.
struct Mover : Component {
    std::vector<float> steps;
    std::size_t next = 0;
    void update() override {
        if (next < steps.size()) {
            const Vec3 p = gameObject()->position();
            gameObject()->setPosition({p.x + steps[next++], p.y, p.z});
        }
    }
};

ParticleSystem* still(Engine& engine, const char* name = "emitter") {
    auto* ps = engine.createObject(name)->addComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startLifetime = 100;
    return ps;
}

TEST(ParticleSystem, EmissionPerDistanceDependsOnTheDistanceNotTheFrameRate) {
    struct Case {
        int fps;
        std::vector<float> steps;
    };
    // Two units of travel in every case but the last, which goes four.
    const Case cases[] = {{30, std::vector<float>(8, 0.25f)},
                          {120, std::vector<float>(16, 0.125f)},
                          {60, {0.5f, 0.0f, 0.0f, 1.0f, 0.375f, 0.125f}},
                          {25, {2.0f}},
                          {60, std::vector<float>(16, 0.25f)}};
    std::vector<float> firstPath;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fps << " fps, " << c.steps.size() << " moves");
        Engine engine{Engine::Settings{1, c.fps}};
        ParticleSystem* ps = still(engine);
        ps->rateOverDistance = 10;
        ps->gameObject()->addComponent<Mover>()->steps = c.steps;
        engine.run(static_cast<std::int64_t>(c.steps.size()) + 3);
        float travelled = 0;
        for (float s : c.steps) travelled += s;
        EXPECT_EQ(ps->particleCount(), static_cast<int>(std::lround(10 * travelled)));
        // Laid along the path where they fell due, one every tenth of a unit.
        std::vector<float> xs;
        for (const Particle& p : ps->particles()) xs.push_back(p.position.x);
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 0.1f * static_cast<float>(i + 1), 1e-4f);
    }
}

TEST(ParticleSystem, EmissionPerSecondFollowsGameTime) {
    for (int fps : {30, 60, 144}) {
        Engine engine{Engine::Settings{1, fps}};
        ParticleSystem* ps = still(engine);
        ps->rateOverTime = 10;
        engine.run(fps + fps / 2); // 1.5 s
        EXPECT_EQ(ps->particleCount(), 15) << fps << " fps";
        // Stopped time stops emission.
        Time::setTimeScale(0);
        engine.run(fps);
        EXPECT_EQ(ps->particleCount(), 15) << fps << " fps";
    }
}

TEST(ParticleSystem, LiveCountNeverPassesTheCap) {
    Engine engine;
    ParticleSystem* ps = still(engine);
    ps->rateOverTime = 1000;
    ps->maxParticles = 50;
    ps->startLifetime = 0.5f;
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        engine.step();
        most = std::max(most, ps->particleCount());
    }
    EXPECT_EQ(most, 50);
    ps->emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
    // Stopped, the particles live out their lifetimes and none follow.
    ps->stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    engine.run(40);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    // Rates beyond reason fill up to the cap at once; rates that are not finite numbers emit nothing.
    struct Case {
        float overTime, overDistance;
        int expected;
    };
    const Case cases[] = {{1e30f, 0, 50}, {0, 1e30f, 50}, {NAN, NAN, 0}, {-5, -5, 0}, {INFINITY, INFINITY, 0}};
    for (const Case& c : cases) {
        ParticleSystem* q = still(engine, "wild");
        q->maxParticles = 50;
        q->rateOverTime = c.overTime;
        q->rateOverDistance = c.overDistance;
        q->gameObject()->setPosition({1, 0, 0});
        engine.step();
        EXPECT_EQ(q->particleCount(), c.expected) << c.overTime << " / " << c.overDistance;
    }
}

TEST(ParticleSystem, ParticlesMoveAndAgeInGameTimeAndDieAtTheirLifetime) {
    Engine engine{Engine::Settings{1, 50}};
    ParticleSystem* ps = still(engine);
    ps->startSpeed = 2;
    ps->startLifetime = 0.5f;
    ps->gameObject()->setRotation(Quat::euler({0, 90, 0})); // forward is +x
    ps->emit(3);
    engine.run(10); // 0.2 s
    ASSERT_EQ(ps->particleCount(), 3);
    EXPECT_NEAR(ps->particles()[0].position.x, 0.4f, 1e-4f);
    EXPECT_NEAR(ps->particles()[0].age, 0.2f, 1e-4f);
    Time::setTimeScale(0.5f);
    engine.run(10); // 0.1 s of game time
    EXPECT_NEAR(ps->particles()[0].position.x, 0.6f, 1e-4f);
    Time::setTimeScale(1);
    engine.run(9); // 0.48 s
    EXPECT_EQ(ps->particleCount(), 3);
    engine.run(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, PlayStopClearAndHiding) {
    Engine engine;
    ParticleSystem* ps = still(engine);
    ps->rateOverTime = 60;
    EXPECT_TRUE(ps->isEmitting()); // plays on creation
    engine.run(30);
    EXPECT_EQ(ps->particleCount(), 30);
    ps->stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    engine.run(10);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isEmitting());

    // Hiding clears and stops; shown again it plays only when set to play on its own.
    engine.run(10);
    ps->gameObject()->setActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->playOnAwake = false;
    ps->gameObject()->setActive(true);
    engine.run(10);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 0);

    // A run that does not loop stops emitting after its duration.
    ps->looping = false;
    ps->duration = 0.5f;
    ps->play();
    engine.run(60);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 30);
}

TEST(ParticleSystem, ShapesAndOffsetsFollowTheSeed) {
    auto run = [](std::uint64_t seed, ParticleSystem::EmitShape shape) {
        Engine engine{Engine::Settings{seed, 60}};
        ParticleSystem* ps = still(engine);
        ps->shape = shape;
        ps->shapeScale = {0.4f, 0.1f, 0.05f};
        ps->emit(200);
        return ps->particles();
    };
    for (auto shape : {ParticleSystem::EmitShape::Box, ParticleSystem::EmitShape::Sphere}) {
        const auto a = run(7, shape), b = run(7, shape), c = run(8, shape);
        ASSERT_EQ(a.size(), 200u);
        bool allSame = true, anyDiffers = false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            allSame = allSame && a[i].position == b[i].position;
            anyDiffers = anyDiffers || !(a[i].position == c[i].position);
            EXPECT_LE(std::fabs(a[i].position.x), 0.2f + 1e-6f);
            EXPECT_LE(std::fabs(a[i].position.y), 0.05f + 1e-6f);
            EXPECT_LE(std::fabs(a[i].position.z), 0.025f + 1e-6f);
        }
        EXPECT_TRUE(allSame);
        EXPECT_TRUE(anyDiffers);
    }
}

// A shower's spray washing foam away: the foam particles that come inside the spray's volume go.
TEST(ParticleSystem, ParticlesEnteringATriggerAreRemovedAndCounted) {
    Engine engine;
    ParticleSystem* foam = still(engine, "foam");
    foam->shape = ParticleSystem::EmitShape::Box;
    foam->shapeScale = {4, 1, 1}; // foam spread from x = -2 to 2
    foam->emit(400);

    GameObject* spray = engine.createObject("spray");
    auto* volume = spray->addComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 2, 2};
    spray->setPosition({-1, 0, 0}); // covers the left half
    spray->setActive(false);
    foam->triggers = {volume};

    engine.run(3);
    EXPECT_EQ(foam->particleCount(), 400) << "a hidden spray washes nothing";

    spray->setActive(true);
    int left = 0;
    for (const Particle& p : foam->particles()) left += p.position.x <= 0 ? 1 : 0;
    engine.step();
    EXPECT_EQ(foam->particleCount(), 400 - left);
    EXPECT_EQ(foam->triggerEnterCount(), left);
    for (const Particle& p : foam->particles()) EXPECT_GT(p.position.x, 0);

    spray->setPosition({1, 0, 0});
    engine.step();
    EXPECT_EQ(foam->particleCount(), 0);
    EXPECT_EQ(foam->triggerEnterCount(), 400);

    // Counted only: each particle once per entry, not once per frame inside.
    foam->killOnTriggerEnter = false;
    foam->emit(100);
    engine.run(5);
    EXPECT_EQ(foam->particleCount(), 100);
    const auto inside = foam->triggerEnterCount() - 400;
    EXPECT_GT(inside, 0);
    spray->setActive(false);
    engine.step();
    spray->setActive(true);
    engine.step();
    EXPECT_EQ(foam->triggerEnterCount() - 400, 2 * inside) << "shown again, the spray is entered again";

    // A destroyed volume is simply gone.
    engine.destroy(spray);
    engine.run(2);
    EXPECT_EQ(foam->particleCount(), 100);
}

} // namespace
} // namespace tressel
