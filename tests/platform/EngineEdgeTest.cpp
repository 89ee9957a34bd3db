// Life-cycle edges: handlers that change the very tree being shown, hidden or torn down.
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tressel {
namespace {

// A component whose life-cycle calls run whatever function the test has put in them; an empty
// function is skipped. Handlers are set after addComponent returns, so the tests that use onAwake
// add the component while a scope, scene or template is being built, where awake waits.
struct Hooks : Component {
    std::function<void(Hooks&)> onAwake, onEnabled, onDisabled, onDestroyed;
    int updates = 0;
    void awake() override {
        if (onAwake) onAwake(*this);
    }
    void onEnable() override {
        if (onEnabled) onEnabled(*this);
    }
    void onDisable() override {
        if (onDisabled) onDisabled(*this);
    }
    void onDestroy() override {
        if (onDestroyed) onDestroyed(*this);
    }
    void update() override { ++updates; }
};

Hooks* hooks(GameObject* o) { return o->addComponent<Hooks>(); }

TEST(EngineEdges, TeardownThatAddsComponentsOrChildrenTakesThemAlong) {
    Engine engine;
    GameObject* parent = engine.createObject("parent");
    GameObject* child = engine.createObject("child", parent);
    // Eight additions change the component list while the object is being taken apart. The new
    // components carry no handlers, so their own teardown adds nothing further.
    hooks(parent)->onDestroyed = [](Hooks& h) {
        for (int i = 0; i < 8; ++i) h.gameObject()->addComponent<Hooks>();
    };
    Ref<GameObject> spawned;
    hooks(child)->onDestroyed = [&](Hooks& h) {
        for (int i = 0; i < 8; ++i) spawned = h.gameObject()->engine().createObject("fx", h.gameObject()->parent());
    };
    engine.destroy(parent);
    EXPECT_FALSE(spawned) << "made under a parent on its way out, it goes with it";
    engine.step();
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(engine.componentCount(), 0u);
}

TEST(EngineEdges, ShowingAgainFromADisableHandlerLeavesEveryComponentLive) {
    Engine engine;
    GameObject* o = engine.createObject("o");
    Hooks* a = hooks(o);
    Hooks* b = hooks(o);
    bool once = true;
    // This shows the object inside the setActive(false) call that is still running. When that
    // outer call goes on, it must not hide b after all, or the object would be shown with b left
    // without updates. The flag lets the handler act on the first disable alone.
    a->onDisabled = [&](Hooks& h) {
        if (std::exchange(once, false)) h.gameObject()->setActive(true);
    };
    engine.step();
    o->setActive(false);
    EXPECT_TRUE(o->activeInHierarchy());
    const int before = b->updates;
    engine.step();
    EXPECT_EQ(b->updates, before + 1);
    EXPECT_EQ(a->updates, before + 1);
}

TEST(EngineEdges, HidingFromAnEnableHandlerLeavesNoComponentUpdating) {
    Engine engine;
    GameObject* o = engine.createObject("o");
    // Hidden before the components are added, so neither is enabled until setActive(true), by
    // which time a's handler is in place.
    o->setActive(false);
    Hooks* a = hooks(o);
    Hooks* b = hooks(o);
    // Hides the object while the call that shows it is still under way. That call must not go on
    // to put a or b into the update pass, so the sum stays 0 over three frames.
    a->onEnabled = [](Hooks& h) { h.gameObject()->setActive(false); };
    o->setActive(true);
    engine.run(3);
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(a->updates + b->updates, 0);
}

TEST(EngineEdges, AChildLeavingDuringHideDoesNotKeepItsSiblingShown) {
    Engine engine;
    GameObject* p = engine.createObject("p");
    GameObject* c1 = engine.createObject("c1", p);
    GameObject* c2 = engine.createObject("c2", p);
    // With children [c1, c2], c1 leaving moves c2 to index 0; a hide that walked on to index 1
    // would find nothing and leave c2 shown.
    hooks(c1)->onDisabled = [](Hooks& h) { h.gameObject()->setParent(nullptr); };
    Hooks* second = hooks(c2);
    p->setActive(false);
    EXPECT_FALSE(c2->activeInHierarchy());
    engine.step();
    EXPECT_EQ(second->updates, 0);
    EXPECT_TRUE(c1->activeInHierarchy()) << "it left for the top, which is shown";
}

TEST(EngineEdges, ACopyMadeDuringSetUpIsSetUpBeforeTheRestOfTheScene) {
    Engine engine;
    std::vector<std::string> order;
    Resources::addTemplate("Prefab/Test/Copy", [&](GameObject& root) {
        hooks(&root)->onAwake = [&](Hooks&) { order.push_back("copy"); };
    });
    {
        // Set-up of a and b waits for the scope to close, then runs in the order they were made.
        // The copy that a's awake makes is set up inside the instantiate call, so "copy" falls
        // between a's two entries and not after b.
        Engine::BuildScope scope(engine);
        hooks(engine.createObject("a"))->onAwake = [&](Hooks& h) {
            order.push_back("a>");
            h.gameObject()->engine().instantiate("Prefab/Test/Copy");
            order.push_back("a<");
        };
        hooks(engine.createObject("b"))->onAwake = [&](Hooks&) { order.push_back("b"); };
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a>", "copy", "a<", "b"}));
    // The registry outlives this test while the builder refers to its local order, so the template
    // must go before the test returns.
    Resources::remove("Prefab/Test/Copy");
}

TEST(EngineEdges, EnginesMayEndInAnyOrderAndAnimateOnlyTheirOwn) {
    auto a = std::make_unique<Engine>();
    // The animator is given just a pointer to the controller, so the controller has to live as
    // long as the figure uses it.
    static const AnimatorController c = [] {
        AnimatorController ac;
        ac.state("idle", 1.0f, true);
        return ac;
    }();
    Animator* anim = a->createObject("figure")->addComponent<Animator>();
    anim->controller = &c;
    a->step();
    const float t = anim->stateTime();
    auto b = std::make_unique<Engine>();
    b->run(10);
    EXPECT_EQ(anim->stateTime(), t) << "another engine's frames do not move this figure";
    a.reset();
    EXPECT_EQ(Engine::current(), b.get());
    b.reset();
    EXPECT_EQ(Engine::current(), nullptr);
}

TEST(EngineEdges, RepeatingCallsFasterThanFramesKeepUp) {
    Engine engine;
    auto* owner = engine.createObject("o")->addComponent<Hooks>();
    int n = 0;
    // A frame lasts about 0.0167 s, so one or two calls fall due in it, and a limit of one call
    // per frame would give too few. Both ends count: 0.00 to 1.00 in steps of 0.01 makes 101
    // times.
    owner->invokeRepeating(0.0f, 0.01f, [&] { ++n; });
    engine.run(60);
    EXPECT_EQ(n, 101) << "at 0, 0.01, ... 1.00 s: every one that fell due in the second";
}

TEST(EngineEdges, CertainChancesAreCertain) {
    Random::seed(12345);
    // A draw that falls exactly on the end of its range must not tip the answer, so both ends are
    // tried many times. The fixed seed repeats the same draws on every run.
    for (int i = 0; i < 200000; ++i) {
        ASSERT_TRUE(Random::chance(1.0f));
        ASSERT_FALSE(Random::chance(0.0f));
    }
}

} // namespace
} // namespace tressel

namespace tressel {
namespace {

TEST(EngineEdges, ATeardownThatMovesObjectsOfTheDyingTreeSkipsNone) {
    // Each move is made by kid1 while the parent's children are torn down. Take [kid0, kid1, kid2,
    // kid3]: if kid1 leaves, the list becomes [kid0, kid2, kid3], and a walk going on from index 1
    // to index 2 meets kid3 and misses kid2. Moving kid1 last has the same effect.
    const struct {
        const char* name;
        std::function<void(GameObject& self, GameObject& sibling)> move;
    } cases[] = {
        {"moves itself first", [](GameObject& self, GameObject&) { self.setSiblingIndex(0); }},
        {"moves itself last", [](GameObject& self, GameObject&) { self.setSiblingIndex(-1); }},
        {"leaves the parent", [](GameObject& self, GameObject&) { self.setParent(nullptr); }},
        {"moves a sibling out", [](GameObject&, GameObject& sibling) { sibling.setParent(nullptr); }},
        {"reorders a sibling", [](GameObject&, GameObject& sibling) { sibling.setSiblingIndex(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* parent = engine.createObject("parent");
        std::vector<Ref<GameObject>> kids;
        for (int i = 0; i < 4; ++i) kids.emplace_back(engine.createObject("kid" + std::to_string(i), parent));
        GameObject* sibling = kids[2].get();
        hooks(kids[1].get())->onDestroyed = [&, sibling](Hooks& h) { c.move(*h.gameObject(), *sibling); };
        engine.destroy(parent);
        for (const auto& k : kids) EXPECT_FALSE(k) << "every child goes with the parent";
        // Frees the destroyed objects without running a frame, so a kid that teardown had missed
        // would still be counted below.
        engine.flushDestroyed();
        EXPECT_EQ(engine.objectCount(), 0u) << "nothing left alive under a freed parent";
        EXPECT_TRUE(engine.roots().empty());
    }
}

TEST(EngineEdges, ACopyMadeWhileASceneIsBuiltIsSetUpAtOnce) {
    Engine engine;
    int awoken = 0;
    const Template& t = Resources::addTemplate("Test/Copy", [&](GameObject& root) {
        hooks(&root)->onAwake = [&](Hooks&) { ++awoken; };
    });
    engine.registerScene("S", [&](Engine& e) {
        e.instantiate(t);
        EXPECT_EQ(awoken, 1) << "set up before the builder goes on";
        // Content built directly still waits for the whole scene.
        hooks(e.createObject("plain"))->onAwake = [&](Hooks&) { ++awoken; };
        EXPECT_EQ(awoken, 1);
    });
    // The builder runs within this call and plain's awake follows once it is done, which brings
    // the count from 1 to 2.
    engine.loadSceneNow("S");
    EXPECT_EQ(awoken, 2);
    Resources::remove("Test/Copy");
}

TEST(EngineEdges, FrameTimeOutsideTheLoopIsTheNominalStepEvenAfterAFrameAtTimeScaleZero) {
    Engine engine;
    // No frame time is negative, so reading 0 afterwards proves that the system ran and saw the
    // stopped time.
    float inside = -1;
    engine.addAnimationSystem([&](float) { inside = Time::deltaTime(); });
    Time::setTimeScale(0);
    engine.step();
    EXPECT_EQ(inside, 0.0f) << "inside the frame, the frame's own (stopped) time";
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60, 1e-5f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 60, 1e-5f);
    Time::setTimeScale(1);
}

// Components a, b, c, d on objects of their own, made in that order, each writing its name into
// the log when it starts ("a start") and updates ("a"). The engine keeps a list per pass; what a
// handler shows, hides, makes or destroys during a pass must come out as a walk over every
// component in creation order would have it.
struct Logged : Component {
    std::string name;
    // Used without a null check, so it must be set before the component's first start.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onStart, onUpdate;
    void start() override {
        log->push_back(name + " start");
        if (onStart) onStart();
    }
    // The name is logged before the handler runs, so entries stand in the order in which the pass
    // reached the components.
    void update() override {
        log->push_back(name);
        if (onUpdate) onUpdate();
    }
};

// One way of changing the set of components during a pass, with the log expected from the frame
// where it first happens and from the next.
struct PassCase {
    const char* what;
    // Arranged after the first frame (every component started and updating).
    std::function<void(std::vector<Logged*>&)> arrange;
    std::vector<std::string> secondFrame, thirdFrame;
};

TEST(EngineEdges, APassReachesWhatAWalkInCreationOrderWouldReach) {
    const std::vector<PassCase> cases = {
        {"shown by an earlier one: updated in the same pass",
         [](std::vector<Logged*>& c) {
             c[3]->gameObject()->setActive(false);
             // d lies ahead of a, so the pass still comes to it. The log has no second "d start",
             // because start ran in the first frame and comes once per component.
             c[0]->onUpdate = [&c] { c[3]->gameObject()->setActive(true); };
         },
         {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"shown by a later one: updated from the next frame",
         [](std::vector<Logged*>& c) {
             c[0]->gameObject()->setActive(false);
             // The pass has gone by a's place when d shows it, so a is absent from the second
             // frame and back in the third.
             c[3]->onUpdate = [&c] { c[0]->gameObject()->setActive(true); };
         },
         {"b", "c", "d"}, {"a", "b", "c", "d"}},
        {"hidden by an earlier one: skipped",
         [](std::vector<Logged*>& c) { c[1]->onUpdate = [&c] { c[2]->gameObject()->setActive(false); }; },
         {"a", "b", "d"}, {"a", "b", "d"}},
        {"an earlier one and itself gone mid-pass: none after it skipped",
         [](std::vector<Logged*>& c) {
             // c takes out a, which is behind it, and itself. If [a, b, c, d] shrank at once to
             // [b, d], going on to index 3 would miss d, which must still be updated. c stays in
             // memory until the frame ends, so its running handler can finish.
             c[2]->onUpdate = [&c] {
                 c[0]->setEnabled(false);
                 c[2]->gameObject()->engine().destroy(c[2]);
             };
         },
         {"a", "b", "c", "d"}, {"b", "d"}},
        {"hidden and shown again within the pass, ahead of it: still updated",
         [](std::vector<Logged*>& c) {
             // c leaves the pass and comes back before its turn; it must return to its place
             // between b and d and be updated once, not twice.
             c[0]->onUpdate = [&c] {
                 c[2]->gameObject()->setActive(false);
                 c[2]->gameObject()->setActive(true);
             };
         },
         {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"made during the pass: started and updated from the next frame",
         [](std::vector<Logged*>& c) {
             c[1]->onUpdate = [&c] {
                 c[1]->onUpdate = nullptr;
                 Logged* e = c[1]->gameObject()->addComponent<Logged>();
                 e->name = "e";
                 e->log = c[1]->log;
             };
         },
         {"a", "b", "c", "d"}, {"e start", "a", "b", "c", "d", "e"}},
    };
    for (const PassCase& pc : cases) {
        SCOPED_TRACE(pc.what);
        std::vector<std::string> log;
        Engine engine;
        std::vector<Logged*> c;
        for (const char* name : {"a", "b", "c", "d"}) {
            c.push_back(engine.createObject(name)->addComponent<Logged>());
            c.back()->name = name;
            c.back()->log = &log;
        }
        engine.step();
        // The first frame finishes every start before the first update, so the two are separate
        // passes.
        EXPECT_EQ(log, (std::vector<std::string>{"a start", "b start", "c start", "d start", "a", "b", "c", "d"}));
        pc.arrange(c);
        log.clear();
        engine.step();
        EXPECT_EQ(log, pc.secondFrame);
        log.clear();
        engine.step();
        EXPECT_EQ(log, pc.thirdFrame);
    }
}

TEST(EngineEdges, StartsComeInCreationOrderWhateverOrderTheyWereShownIn) {
    std::vector<std::string> log;
    Engine engine;
    std::vector<Logged*> c;
    for (const char* name : {"a", "b", "c", "d"}) {
        GameObject* o = engine.createObject(name);
        o->setActive(false);
        c.push_back(o->addComponent<Logged>());
        c.back()->name = name;
        c.back()->log = &log;
    }
    // Shown backwards; b's start shows a (passed already: it starts next frame) and d (ahead: now).
    c[2]->gameObject()->setActive(true);
    c[1]->gameObject()->setActive(true);
    // Starts go by creation order, so b's comes before c's although c was shown first. When b
    // starts, the pass is beyond a but not yet at d. So a is shown in this frame yet gets no
    // update either, since its start has to come first.
    c[1]->onStart = [&] {
        c[0]->gameObject()->setActive(true);
        c[3]->gameObject()->setActive(true);
    };
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"b start", "c start", "d start", "b", "c", "d"}));
    log.clear();
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "a", "b", "c", "d"}));
}

TEST(EngineEdges, AComponentWithNoUpdateOfItsOwnIsLeftOutAndOthersKeepTheirOrder) {
    // It overrides nothing, and its object stands between those of a and b, whose order it must
    // not disturb.
    struct Still : Component {};
    std::vector<std::string> log;
    Engine engine;
    auto logged = [&](const char* name) {
        Logged* l = engine.createObject(name)->addComponent<Logged>();
        l->name = name;
        l->log = &log;
        return l;
    };
    logged("a");
    engine.createObject("still")->addComponent<Still>();
    Logged* b = logged("b");
    engine.run(2);
    // Hidden and shown again, a component that has an update comes back in its place.
    b->gameObject()->setActive(false);
    b->gameObject()->setActive(true);
    log.clear();
    engine.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace tressel
