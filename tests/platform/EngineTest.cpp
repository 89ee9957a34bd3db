/*
 * Checks the engine's life-cycle calls, searches, object tree, templates, scenes, clock and key
 * input. Many tests hang a journal component on an object; it writes its label and the name of
 * each call to a log in the fixture, which the test takes and compares as a whole. Enable, disable
 * and destroy arrive within the call that causes them, while start and the updates come with a
 * step, so the order of takes and steps matters. Destroyed things read as none at once and are
 * freed at the end of the frame.
 */
#include "platform/Engine.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tressel {
namespace {

// Writes every life-cycle call it receives to a shared journal.
struct Journal : Component {
    std::vector<std::string>* out = nullptr;
    std::string label;
    // Silent while out is null, so a journal can also be added without a log, as the search test
    // does with Special.
    void note(const char* what) {
        if (out) out->push_back(label + "." + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

struct EngineFixture : ::testing::Test {
    // Declared first so it outlives the engine, whose teardown still writes to it.
    std::vector<std::string> log;
    Engine engine;

    // The scope holds back awake until the function returns, when out and label are set; otherwise
    // that first call would find no log and go unrecorded.
    Journal* journal(GameObject* o, std::string label) {
        Engine::BuildScope scope(engine);
        auto* j = o->addComponent<Journal>();
        j->out = &log;
        j->label = std::move(label);
        return j;
    }
    // Hands over the lines gathered so far and leaves the log empty, so each check sees what came
    // since the one before.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

TEST_F(EngineFixture, FrameCallsComeInTheDocumentedOrder) {
    GameObject* o = engine.createObject("o");
    journal(o, "a");
    EXPECT_EQ(take(), (std::vector<std::string>{"a.awake", "a.enable"}));

    // Frame 1 covers 1/60 s: no physics step is due yet; frame 2 reaches 0.0333 s: one step.
    engine.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a.start", "a.update", "a.late"}));
    engine.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"a.fixed", "a.update", "a.late"}));

    // Both calls arrive inside destroy and not at the end of the frame, so the step after it has
    // nothing left to call.
    engine.destroy(o);
    EXPECT_EQ(take(), (std::vector<std::string>{"a.disable", "a.destroy"}));
    engine.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(EngineFixture, PhysicsStepsFollowGameTimeNotFrames) {
    struct Case {
        int fps;
        int frames;
        int steps;
    };
    // 0.02 s steps: one second always has 50, however it is cut into frames.
    for (Case c : {Case{60, 60, 50}, Case{30, 30, 50}, Case{100, 100, 50}, Case{60, 1, 0}, Case{10, 1, 5}}) {
        // Each case has an engine of its own, at its own frame rate. A single frame at 10 fps
        // lasts 0.1 s and holds 5 steps of 0.02 s; one at 60 fps lasts 0.0167 s and holds none.
        Engine e(Engine::Settings{1, c.fps});
        struct Counter : Component {
            int n = 0;
            void fixedUpdate() override { ++n; }
        };
        auto* counter = e.createObject("c")->addComponent<Counter>();
        // In the one-second cases the 50th step falls due exactly at 1.00 s, so a clock that
        // summed rounded frame lengths could come out one short.
        e.run(c.frames);
        EXPECT_EQ(counter->n, c.steps) << c.fps << " fps, " << c.frames << " frames";
    }
}

TEST_F(EngineFixture, ContentIsWiredBeforeSetUpRuns) {
    struct Needs : Component {
        Component* peer = nullptr;
        bool sawPeer = false;
        void awake() override { sawPeer = peer != nullptr; }
    };
    Needs* n = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject* o = engine.createObject("o");
        n = o->addComponent<Needs>();
        // The peer is set after addComponent has returned, so awake sees it just because the scope
        // holds set-up back to its closing brace.
        n->peer = o->addComponent<Journal>();
    }
    EXPECT_TRUE(n->sawPeer);
}

TEST_F(EngineFixture, ShownFlagFollowsParentsAndNotifiesOnChange) {
    GameObject* parent = engine.createObject("parent");
    GameObject* child = engine.createObject("child", parent);
    journal(child, "c");
    take();

    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (std::vector<std::string>{"c.disable"}));

    child->setActive(false); // already hidden through the parent: nothing changes
    // The child's own flag is false by now, so showing the parent does not bring it back and no
    // enable is sent.
    parent->setActive(true);
    EXPECT_TRUE(take().empty());

    child->setActive(true);
    EXPECT_EQ(take(), (std::vector<std::string>{"c.enable"}));

    // A hidden object gets no start and no updates.
    child->setActive(false);
    take();
    engine.run(3);
    EXPECT_TRUE(take().empty());
}

TEST_F(EngineFixture, StartWaitsUntilFirstShown) {
    GameObject* o = engine.createObject("o");
    o->setActive(false);
    journal(o, "h");
    // Awake comes even to a hidden object; enable and start wait until it is shown.
    EXPECT_EQ(take(), (std::vector<std::string>{"h.awake"}));
    engine.run(2);
    EXPECT_TRUE(take().empty());
    o->setActive(true);
    engine.step();
    // This third frame takes game time from 0.0333 s to 0.05 s and so passes the physics step due
    // at 0.04 s: hence one h.fixed, after start and before update.
    EXPECT_EQ(take(), (std::vector<std::string>{"h.enable", "h.start", "h.fixed", "h.update", "h.late"}));
}

TEST_F(EngineFixture, DestroyedObjectsReadAsNoneAtOnceAndLeaveAtFrameEnd) {
    GameObject* parent = engine.createObject("parent");
    GameObject* child = engine.createObject("child", parent);
    Journal* j = journal(child, "c");
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Journal> compRef(j);

    struct Destroyer : Component {
        GameObject* target = nullptr;
        bool childStillListed = false;
        void update() override {
            if (!target) return;
            // Cleared first so that later frames do not destroy the same object again. The local
            // copy can still be read below, since the memory is kept until the frame ends.
            GameObject* t = std::exchange(target, nullptr);
            t->engine().destroy(t);
            // Still in memory and still listed under its parent until the frame ends.
            childStillListed = t->childCount() == 1;
        }
    };
    auto* d = engine.createObject("d")->addComponent<Destroyer>();
    d->target = parent;
    engine.step();

    EXPECT_TRUE(d->childStillListed);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(engine.find("parent"), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Journal>(true), nullptr);
    EXPECT_EQ(engine.objectCount(), 1u);
}

TEST_F(EngineFixture, ReferenceToReusedSlotStaysNone) {
    GameObject* a = engine.createObject("a");
    Ref<GameObject> ref(a);
    engine.destroy(a);
    // Frees the slot now, so that the objects made below can take it. A reference that knew just
    // the slot would then lead to one of them.
    engine.flushDestroyed();
    // New objects may take the freed slot; the old reference must not see them.
    for (int i = 0; i < 8; ++i) engine.createObject("b" + std::to_string(i));
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(EngineFixture, DestroyingAComponentLeavesItsObject) {
    GameObject* o = engine.createObject("o");
    Journal* j = journal(o, "j");
    take();
    engine.destroy(j);
    EXPECT_EQ(take(), (std::vector<std::string>{"j.disable", "j.destroy"}));
    EXPECT_EQ(o->getComponent<Journal>(), nullptr);
    engine.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(o->components().size(), 0u);
}

// Only the objects something was destroyed under have their lists closed at the frame's end:
// each kind of way out leaves none behind in the list of a live object, and the rest in order.
TEST_F(EngineFixture, WhatWasDestroyedLeavesTheListsOfTheLiveObjectsItWasIn) {
    GameObject* p = engine.createObject("p");
    GameObject* a = engine.createObject("a", p);
    GameObject* b = engine.createObject("b", p);
    GameObject* c = engine.createObject("c", p);
    GameObject* grandchild = engine.createObject("g", a);
    GameObject* moved = engine.createObject("m", c);
    Journal* kept = journal(c, "kept");
    Journal* gone = journal(c, "gone");
    GameObject* elsewhere = engine.createObject("elsewhere");
    engine.step();

    engine.destroy(b);
    engine.destroy(grandchild);
    engine.destroy(gone);
    // Destroyed under c, then c itself moved under another parent before the frame ends.
    engine.destroy(moved);
    // m is still in c's list when c moves, so the clean-up has to reach c itself and not the place
    // it had in the tree.
    c->setParent(elsewhere);
    engine.step();

    EXPECT_EQ(p->children(), (std::vector<GameObject*>{a}));
    EXPECT_EQ(a->childCount(), 0u);
    EXPECT_EQ(c->childCount(), 0u);
    ASSERT_EQ(c->components().size(), 1u);
    EXPECT_EQ(c->components()[0].get(), kept);
    EXPECT_EQ(elsewhere->children(), (std::vector<GameObject*>{c}));
    // Of seven objects b, g and m were destroyed, so p, a, c and elsewhere remain.
    EXPECT_EQ(engine.objectCount(), 4u);
}

TEST_F(EngineFixture, FindsByPathTagAndType) {
    GameObject* root = engine.createObject("Root");
    GameObject* a = engine.createObject("A", root);
    GameObject* b = engine.createObject("B", a);
    b->setTag("forhead");
    journal(b, "b");
    EXPECT_EQ(engine.find("Root/A/B"), b);
    EXPECT_EQ(root->find("A/B"), b);
    EXPECT_EQ(root->find("A/C"), nullptr);
    EXPECT_EQ(engine.findWithTag("forhead"), b);
    EXPECT_NE(root->getComponentInChildren<Journal>(), nullptr);

    // Hiding A is enough to take B out of the searches that look at shown objects, although B's
    // own flag stays set.
    a->setActive(false);
    EXPECT_EQ(engine.find("Root/A/B"), nullptr) << "the scene search sees shown objects only";
    EXPECT_EQ(root->find("A/B"), b) << "a path below an object finds hidden ones too";
    EXPECT_EQ(root->getComponentInChildren<Journal>(), nullptr);
    EXPECT_NE(root->getComponentInChildren<Journal>(true), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Journal>(), nullptr);
}

// Searches by type are remembered between changes of the component list; every change between
// two searches must show in the second, whatever type was asked for before.
TEST_F(EngineFixture, SearchesByTypeFollowEveryChangeOfTheComponents) {
    // Derives from Journal, so a search for Journal has to return it too, while a search for
    // Special must pass over plain journals.
    struct Special : Journal {};
    auto labels = [](const auto& found) {
        std::vector<std::string> out;
        for (const Journal* j : found) out.push_back(j->label);
        return out;
    };
    GameObject* o = engine.createObject("o");
    journal(o, "a");
    EXPECT_EQ(labels(engine.findObjectsOfType<Journal>()), (std::vector<std::string>{"a"}));
    // If this empty result were kept, the Special added below would go unfound.
    EXPECT_EQ(engine.findObjectOfType<Special>(), nullptr);

    GameObject* p = engine.createObject("p");
    auto* s = p->addComponent<Special>();
    s->label = "s";
    // b sits on the older object o but is the newest component, so the result a, s, b tells
    // creation order from an order by object.
    journal(o, "b");
    EXPECT_EQ(labels(engine.findObjectsOfType<Journal>()), (std::vector<std::string>{"a", "s", "b"})) << "creation order";
    EXPECT_EQ(engine.findObjectOfType<Special>(), s);
    EXPECT_EQ(engine.findObjectOfType<Component>(), engine.findObjectOfType<Journal>());

    p->setActive(false);
    EXPECT_EQ(labels(engine.findObjectsOfType<Journal>()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(labels(engine.findObjectsOfType<Journal>(true)), (std::vector<std::string>{"a", "s", "b"}));

    // Gone at once, before the frame's end frees it, and still gone after.
    engine.destroy(p);
    EXPECT_EQ(engine.findObjectOfType<Special>(true), nullptr);
    engine.step();
    EXPECT_EQ(engine.findObjectOfType<Special>(true), nullptr);
    EXPECT_EQ(labels(engine.findObjectsOfType<Journal>(true)), (std::vector<std::string>{"a", "b"}));
    auto* t = engine.createObject("q")->addComponent<Special>();
    EXPECT_EQ(engine.findObjectOfType<Special>(), t) << "a new component after a clean-up";
}

TEST_F(EngineFixture, SiblingOrderAndTransformsCompose) {
    GameObject* p = engine.createObject("p");
    GameObject* a = engine.createObject("a", p);
    GameObject* b = engine.createObject("b", p);
    b->setAsFirstSibling();
    EXPECT_EQ(p->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1);

    p->setLocalPosition({10, 0, 0});
    p->setLocalScale({2, 2, 2});
    p->setLocalEulerAngles({0, 90, 0});
    a->setLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0, 0) becomes (2, 0, 0), a yaw of 90 degrees turns
    // that to (0, 0, -2), and the parent's place gives (10, 0, -2).
    const Vec3 w = a->position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.z, -2, 1e-4);
    // This sets a world position, so the parent's transform is undone to find the local one, here
    // (0, 0, -5).
    a->setPosition({0, 0, 0});
    const Vec3 back = a->position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-4);
}

TEST(Templates, CopyBuildsAFreshTreeAndSetsItUpAtOnce) {
    Engine engine;
    struct Marker : Component {
        bool awoken = false;
        void awake() override { awoken = true; }
    };
    // The builder receives a root that already exists and fills it. It runs for each copy, which
    // gives every copy a Part of its own.
    Resources::addTemplate("Prefab/Test/Thing", [](GameObject& root) {
        GameObject* part = root.engine().createObject("Part", &root);
        part->addComponent<Marker>();
    });
    GameObject* a = engine.instantiate("Prefab/Test/Thing");
    GameObject* b = engine.instantiate("Prefab/Test/Thing");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Thing");
    ASSERT_NE(a->find("Part"), nullptr);
    EXPECT_TRUE(a->find("Part")->getComponent<Marker>()->awoken);

    EXPECT_EQ(engine.instantiate("Prefab/Test/Missing"), nullptr);
    Resources::addText("Prefab/Test/Text", "hello");
    EXPECT_EQ(engine.instantiate("Prefab/Test/Text"), nullptr) << "wrong type gives none";
    EXPECT_EQ(Resources::load<Texture>("Prefab/Test/Text"), nullptr);
    ASSERT_NE(Resources::load<TextAsset>("Prefab/Test/Text"), nullptr);
    EXPECT_EQ(Resources::load<TextAsset>("Prefab/Test/Text")->text, "hello");
    // The registry outlives the engine, so entries left here would still be there for later tests.
    Resources::remove("Prefab/Test/Thing");
    Resources::remove("Prefab/Test/Text");
}

TEST(Scenes, LoadCompletesOnALaterFrameAndReplacesTheOldScene) {
    Engine engine;
    engine.registerScene("One", [](Engine& e) { e.createObject("FromOne"); });
    engine.registerScene("Two", [](Engine& e) { e.createObject("FromTwo"); });
    engine.loadSceneNow("One");
    GameObject* keep = engine.createObject("Keeper");
    engine.dontDestroyOnLoad(keep);
    Ref<GameObject> one(engine.find("FromOne"));

    engine.loadSceneAsync("Two");
    // The request alone changes nothing in the scene; the old one stays active until the next
    // step.
    EXPECT_EQ(engine.activeSceneName(), "One");
    engine.step();
    EXPECT_EQ(engine.activeSceneName(), "Two");
    // Loading Two destroyed what One had made, while Keeper stays because it was passed to
    // dontDestroyOnLoad.
    EXPECT_FALSE(one);
    EXPECT_NE(engine.find("FromTwo"), nullptr);
    EXPECT_NE(engine.find("Keeper"), nullptr);

    LogCapture logs;
    engine.loadSceneAsync("Nowhere");
    // An unregistered name is refused at once, with the name in the log, and leaves no load
    // waiting.
    EXPECT_FALSE(engine.sceneLoadPending());
    EXPECT_TRUE(logs.contains("Nowhere"));
}

TEST(Clock, GameTimeDoesNotDriftAndFrameTimeIsNeverZero) {
    // Has to come before the engine is created, since it checks the value given without one.
    EXPECT_GT(Time::deltaTime(), 0.0f) << "no engine running";
    Engine engine;
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 60.0f, 1e-5) << "before the first frame";
    engine.run(600);
    // Time is counted in whole ticks, so 600 frames of 1/60 s give exactly 10 s and can be
    // compared without a tolerance.
    EXPECT_EQ(engine.clock().gameTicks, 10 * Clock::kTicksPerSecond);
    EXPECT_EQ(Time::frameCount(), 600);

    Time::setTimeScale(0.5f);
    // At half speed 60 frames add 0.5 s of game time but a full second of real time: 10.5 s
    // against 11 s.
    engine.run(60);
    EXPECT_EQ(engine.clock().gameTicks, 10 * Clock::kTicksPerSecond + Clock::kTicksPerSecond / 2);
    EXPECT_EQ(engine.clock().realTicks, 11 * Clock::kTicksPerSecond);
}

TEST(Input, KeyReleaseIsSeenOnceOnTheFrameAfterThePress) {
    Engine engine;
    ScriptedInput input;
    engine.setInput(&input);
    InputFrame held;
    held.keysHeld = {Key::Escape};
    input.queue(held);
    input.queue(held);
    std::vector<int> ups;
    // The two queued frames hold the key; the third finds the queue used up and the key no longer
    // held, which is the release. After that nothing changes any more, so the 1 appears once.
    for (int f = 0; f < 5; ++f) {
        engine.step();
        ups.push_back(Input::getKeyUp(Key::Escape) ? 1 : 0);
    }
    EXPECT_EQ(ups, (std::vector<int>{0, 0, 1, 0, 0}));
}

} // namespace
} // namespace tressel
