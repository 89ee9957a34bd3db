/*
 * Steps a small engine frame by frame and checks ray casts, colliders' world shapes, trigger
 * contacts and pointer reports. Contact and pointer tests place named objects that carry a
 * listener, step, and compare the whole journal with an expected list, so that the order of
 * reports is pinned along with their content. Taking the journal empties it, so each comparison
 * covers only what came since the one before. The pointer tests add scripted input and a tagged
 * camera to the same fixture. The last test builds an engine of its own to follow one frame
 * through physics, pointer, updates and particles.
 */
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tressel {
namespace {

// Writes the contact and pointer reports it hears to a shared journal as "object.what(other)".
struct Listener : Component {
    // Left null, the listener writes nothing, but a reaction set in `onReport` still runs.
    std::vector<std::string>* out = nullptr;
    std::function<void(const std::string&, Collider&)> onReport; // optional reaction

    // A null `other` leaves the brackets out, as for pointer reports: "zone.enter(hand)", but
    // "present.pointerOver".
    void note(const std::string& what, Collider* other) {
        if (!out) return;
        out->push_back(gameObject()->name() + "." + what + (other ? "(" + other->gameObject()->name() + ")" : ""));
    }
    void onTriggerEnter(Collider& other) override { report("enter", other); }
    void onTriggerStay(Collider& other) override { report("stay", other); }
    void onTriggerExit(Collider& other) override { report("exit", other); }
    void onPointerEnter() override { note("pointerEnter", nullptr); }
    void onPointerOver() override { note("pointerOver", nullptr); }
    void onPointerExit() override { note("pointerExit", nullptr); }

    // The note is written before the reaction runs, so whatever the reaction sets off, such as an
    // exit, lands in the journal after the report that caused it. Only contact reports come
    // through here; pointer reports never reach `onReport`.
    void report(const std::string& what, Collider& other) {
        note(what, &other);
        if (onReport) onReport(what, other);
    }
};

struct PhysicsFixture : ::testing::Test {
    // Must stay declared before the engine: members are destroyed in reverse order, so the journal
    // is still there if a listener reports while the engine is torn down.
    std::vector<std::string> log;
    // 50 frames a second: exactly one physics step per frame.
    Engine engine{Engine::Settings{1, 50}};

    // Makes a named object with one collider and its own listener on the shared journal, so a
    // contact between two such bodies gives two entries, one from each side.
    template <class C>
    C* body(const std::string& name, Vec3 at, bool trigger = false, int layer = 0) {
        GameObject* o = engine.createObject(name);
        o->setPosition(at);
        o->setLayer(layer);
        auto* c = o->addComponent<C>();
        c->isTrigger = trigger;
        o->addComponent<Listener>()->out = &log;
        return c;
    }
    // Empties the journal in place rather than replacing it, so the listeners' pointers to it stay
    // good.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    using Log = std::vector<std::string>;
};

// ---- ray casts ----

TEST_F(PhysicsFixture, RayWithALayerMaskIgnoresOtherLayers) {
    body<SphereCollider>("near", {0, 0, 3}, false, 3);
    body<BoxCollider>("hair", {0, 0, 6}, false, 8);
    body<CapsuleCollider>("far", {0, 0, 9}, true, 9);
    const Ray ray({0, 0, 0}, {0, 0, 1});
    struct Case {
        int mask;
        const char* expected; // nullptr: no hit
    };
    // Bit n of the mask lets layer n in. With bits 8 and 9 both set, the hair at z = 6 wins over
    // the far capsule at z = 9. The far one is a trigger, so its case also shows that rays hit
    // triggers.
    const Case cases[] = {{kAllLayers, "near"}, {1 << 8, "hair"}, {(1 << 8) | (1 << 9), "hair"},
                          {1 << 9, "far"},      {1 << 4, nullptr}, {0, nullptr}};
    for (const auto& c : cases) {
        RaycastHit hit;
        const bool any = engine.physics().raycast(ray, hit, kInfinity, c.mask);
        ASSERT_EQ(any, c.expected != nullptr) << "mask " << c.mask;
        if (any) {
            EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << "mask " << c.mask;
        }
    }
    // Layers beyond the 32 a mask can name are never hit.
    body<SphereCollider>("odd", {0, 0, 1}, false, 40);
    RaycastHit hit;
    // The odd ball at z = 1 is nearer than the one at z = 3, so getting "near" shows that even the
    // default mask passes layer 40 over.
    ASSERT_TRUE(engine.physics().raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "near");
}

TEST_F(PhysicsFixture, RayLengthBoundsTheHit) {
    body<SphereCollider>("ball", {0, 0, 10}); // radius 0.5: surface at 9.5
    const Ray ray({0, 0, 0}, {0, 0, 1});
    struct Case {
        float length;
        bool hit;
    };
    // The bound is inclusive: 9.5 just reaches the surface and 9.49 stops short. NAN needs its own
    // case because each ordered comparison with it is false, so a test that only rejects hits with
    // distance > length would let it through.
    const Case cases[] = {{kInfinity, true}, {100, true}, {9.5f, true}, {9.49f, false}, {0, false}, {-1, false}, {NAN, false}};
    for (const auto& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(engine.physics().raycast(ray, hit, c.length), c.hit) << "length " << c.length;
        if (c.hit) {
            // Distance and z agree because the ray starts at the origin and runs along z.
            EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
            EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
        }
    }
}

// The colliders are made from far to near, so a cast that settled for the first one made would
// answer with the box.
TEST_F(PhysicsFixture, RayReturnsTheNearestLiveHitWhateverTheOrderOfMaking) {
    auto* box = body<BoxCollider>("box", {0, 0, 8});
    auto* ball = body<SphereCollider>("ball", {0, 0, 5});
    auto* capsule = body<CapsuleCollider>("capsule", {0, 0, 2}); // lying across the ray after the turn below
    capsule->gameObject()->setRotation(Quat::euler({90, 0, 0}));
    const Ray ray({0, 0, -1}, {0, 0, 1});
    auto nearest = [&] {
        RaycastHit hit;
        // Gives the name and the distance in rounded tenths, so that a plain string comparison is
        // not upset by float error. The ray starts at z = -1: the ball's surface at 4.5 is 5.5
        // away, giving "ball@55", and the box's face at 7.5 gives "box@85".
        return engine.physics().raycast(ray, hit) ? hit.collider->gameObject()->name() + "@" +
                                                        std::to_string(static_cast<int>(std::lround(hit.distance * 10)))
                                                  : std::string("none");
    };
    // Turned along z, the capsule's near end is 1 (half its height) before its centre.
    EXPECT_EQ(nearest(), "capsule@20");
    // Disabling, hiding and destroying are each followed by a cast with no step between, so a ray
    // has to see the change at once.
    capsule->setEnabled(false);
    EXPECT_EQ(nearest(), "ball@55");
    ball->gameObject()->setActive(false);
    EXPECT_EQ(nearest(), "box@85");
    engine.destroy(box->gameObject());
    EXPECT_EQ(nearest(), "none");
    // Brought back as the one live collider; without it the miss below would prove nothing about
    // starting inside.
    capsule->setEnabled(true);
    // A ray that starts inside a collider does not hit it.
    RaycastHit hit;
    EXPECT_FALSE(engine.physics().raycast(Ray({0, 0, 2}, {0, 0, 1}), hit));
}

TEST_F(PhysicsFixture, CollidersFollowTheirObjectsTransformAndParents) {
    GameObject* parent = engine.createObject("parent");
    parent->setPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 2});
    parent->setRotation(Quat::euler({0, 90, 0}));
    auto* box = body<BoxCollider>("plank", {});
    box->gameObject()->setParent(parent);
    // Set after parenting, so the plank sits on the parent's origin whatever parenting did to its
    // position.
    box->gameObject()->setLocalPosition({0, 0, 0});
    box->size = {3, 0.5f, 0.5f}; // long along local x, which the parent turns onto world -z
    box->center = {0.5f, 0, 0};
    RaycastHit hit;
    // Centre: parent + turned(2 * 0.5, 0, 0) = (10, 0, -1); half length 3 along z.
    ASSERT_TRUE(engine.physics().raycast(Ray({10, 0, -10}, {0, 0, 1}), hit));
    // The near end lies at -1 - 3 = -4.
    EXPECT_NEAR(hit.point.z, -4, 1e-4f);
    // The far end lies at z = -1 + 3 = 2, so this ray at 1.9 hits and the one at 2.1 misses. The
    // plank's local z now runs along world x: 0.5 thick, doubled by the scale, puts its near face
    // at 10 - 0.5 = 9.5.
    ASSERT_TRUE(engine.physics().raycast(Ray({0, 0, 1.9f}, {1, 0, 0}), hit));
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f);
    EXPECT_FALSE(engine.physics().raycast(Ray({0, 0, 2.1f}, {1, 0, 0}), hit));
}

TEST_F(PhysicsFixture, WorldShapesTakeTheObjectsScale) {
    GameObject* o = engine.createObject("scaled");
    o->setPosition({1, 2, 3});
    o->setLocalScale({2, -3, 0.5f});
    auto* sphere = o->addComponent<SphereCollider>();
    sphere->radius = 0.5f;
    auto* capsule = o->addComponent<CapsuleCollider>();
    capsule->direction = 0; // along x: length 2 * 2, radius 0.5 * 3 (the larger of y and z)
    auto* box = o->addComponent<BoxCollider>();
    box->size = {1, 1, 2};

    // A sphere cannot be stretched, so it takes the largest scale by size, sign dropped: 0.5 * 3 =
    // 1.5.
    const Shape s = sphere->worldShape();
    EXPECT_FLOAT_EQ(s.radius, 1.5f);
    const Shape c = capsule->worldShape();
    EXPECT_FLOAT_EQ(c.radius, 1.5f);
    // `a` and `b` are the centres of the two caps, so the distance between them is the full length
    // less two radii: 4 - 3 = 1.
    EXPECT_NEAR((c.b - c.a).length(), 4 - 2 * 1.5f, 1e-5f);
    EXPECT_NEAR(std::fabs(c.b.x - c.a.x), 1, 1e-5f);
    // A negative scale mirrors the box but does not turn it inside out.
    const Shape b = box->worldShape();
    EXPECT_FLOAT_EQ(b.halfExtents.x, 1);
    EXPECT_FLOAT_EQ(b.halfExtents.y, 1.5f);
    EXPECT_FLOAT_EQ(b.halfExtents.z, 0.5f);
    // The point lies (0.9, 1.4, 0.4) from the centre (1, 2, 3), just within each half extent. A
    // half extent left negative by the -3 scale would shut it out.
    EXPECT_TRUE(b.contains({1.9f, 3.4f, 3.4f}));
    // A capsule shorter than its two caps is a sphere.
    capsule->height = 0.1f;
    // The scaled length is 0.1 * 2 = 0.2, less than the two radii of 1.5, so the distance between
    // the cap centres stops at zero instead of going negative.
    const Shape ball = capsule->worldShape();
    EXPECT_EQ(ball.a, ball.b);
}

// A box keeps the shape it last made until something it is made from changes: its object's pose
// (through a parent too), its size and its centre.
TEST_F(PhysicsFixture, ABoxsWorldShapeFollowsEveryChangeOfWhatItIsMadeFrom) {
    GameObject* holder = engine.createObject("holder");
    GameObject* o = engine.createObject("o", holder);
    auto* box = o->addComponent<BoxCollider>();
    // The changes pile up, each applied on top of those before it, so their order matters to the
    // poses being compared.
    const auto changes = std::vector<std::pair<const char*, std::function<void()>>>{
        {"the object moved", [&] { o->setLocalPosition({1, 0, 0}); }},
        {"the parent turned", [&] { holder->setLocalEulerAngles({0, 90, 0}); }},
        {"the parent grew", [&] { holder->setLocalScale({2, 2, 2}); }},
        {"the box grew", [&] { box->size = {1, 3, 1}; }},
        {"the centre moved", [&] { box->center = {0, 0, 1}; }},
    };
    for (const auto& [what, change] : changes) {
        (void)box->worldShape();
        // The shape was asked for just before, so one is already kept; a change that goes
        // unnoticed would return that old shape and fail below.
        change();
        const Shape now = box->worldShape();
        // The expected values are read afresh from the object after each change. After the box has
        // grown to {1, 3, 1} under a scale of 2, the half extents come to {1, 3, 1}.
        const Vec3 scale = o->lossyScale();
        EXPECT_EQ(now.center, o->transformPoint(box->center)) << what;
        EXPECT_EQ(now.rotation, o->rotation()) << what;
        EXPECT_EQ(now.halfExtents, (Vec3{box->size.x * scale.x, box->size.y * scale.y, box->size.z * scale.z} * 0.5f)) << what;
        EXPECT_EQ(now.axes[0], o->rotation().rotate({1, 0, 0})) << what;
    }
}

TEST_F(PhysicsFixture, StaticRayCastUsesTheRunningEngine) {
    body<SphereCollider>("ball", {0, 0, 5}, false, 8);
    RaycastHit hit;
    // The mask 256 is 1 << 8, the ball's layer. No engine is passed in, so the call has to find
    // the fixture's engine by itself.
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, kInfinity, 256));
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, -1}, hit, kInfinity, 256));
}

// ---- trigger contacts ----

TEST_F(PhysicsFixture, TriggerEntersOnceStaysEachStepExitsOnce) {
    auto* zone = body<BoxCollider>("zone", {0, 0, 0}, true);
    auto* hand = body<SphereCollider>("hand", {5, 0, 0});
    engine.step();
    EXPECT_TRUE(take().empty());

    // The box reaches 0.5 from its centre and the ball's radius is 0.5, so they overlap while the
    // centres are less than 1 apart along x.
    hand->gameObject()->setPosition({0.9f, 0, 0});
    engine.step();
    EXPECT_EQ(take(), (Log{"zone.enter(hand)", "hand.enter(zone)"}));
    EXPECT_TRUE(engine.physics().inContact(*hand, *zone));
    engine.step();
    hand->gameObject()->setPosition({-0.5f, 0, 0});
    engine.step();
    // Covers two steps. Crossing from 0.9 to -0.5 keeps the ball inside, so the move counts as a
    // stay, not as an exit and a new enter.
    EXPECT_EQ(take(), (Log{"zone.stay(hand)", "hand.stay(zone)", "zone.stay(hand)", "hand.stay(zone)"}));

    hand->gameObject()->setPosition({-3, 0, 0});
    engine.step();
    EXPECT_EQ(take(), (Log{"zone.exit(hand)", "hand.exit(zone)"}));
    engine.step();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(engine.physics().contactCount(), 0u);
}

TEST_F(PhysicsFixture, ContactsNeedATriggerAndTwoObjects) {
    body<SphereCollider>("a", {0, 0, 0});
    body<SphereCollider>("b", {0.5f, 0, 0});
    auto* zone = body<SphereCollider>("zone", {10, 0, 0}, true);
    // Two triggers in the same place would make a contact if they were on different objects. The
    // balls a and b overlap too, but neither is a trigger.
    zone->gameObject()->addComponent<SphereCollider>()->isTrigger = true; // a second volume on the same object
    engine.step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsFixture, ReportsGoOutInTheOrderTheCollidersWereMade) {
    auto* b = body<SphereCollider>("b", {0, 0, 0});
    auto* zone = body<SphereCollider>("zone", {0, 0, 0}, true);
    auto* a = body<SphereCollider>("a", {0, 0, 0});
    (void)b, (void)zone, (void)a;
    // All three share one spot, but b and a are both solid, so their pair is silent and only the
    // two pairs with the zone report.
    engine.step();
    // Pairs by their first-made collider, then the other: (b, zone), (b, a), (zone, a).
    EXPECT_EQ(take(), (Log{"b.enter(zone)", "zone.enter(b)", "zone.enter(a)", "a.enter(zone)"}));
}

// Ways for a collider to drop out of a live contact. The first three can be undone, which the test
// does to see the pair start over; the last two are final.
enum class Ending { SwitchedOff, ObjectHidden, ParentHidden, ColliderDestroyed, ObjectDestroyed };

// Ends the contact of `side` from outside the physics step, between two steps.
void end(Engine& engine, Collider* side, Ending how) {
    switch (how) {
    case Ending::SwitchedOff: side->setEnabled(false); break;
    case Ending::ObjectHidden: side->gameObject()->setActive(false); break;
    // Needs an object that has a parent.
    case Ending::ParentHidden: side->gameObject()->parent()->setActive(false); break;
    case Ending::ColliderDestroyed: engine.destroy(side); break;
    case Ending::ObjectDestroyed: engine.destroy(side->gameObject()); break;
    }
}

TEST_F(PhysicsFixture, EitherSideEndingMidContactGetsOneExitAndNothingAfter) {
    const Ending endings[] = {Ending::SwitchedOff, Ending::ObjectHidden, Ending::ParentHidden, Ending::ColliderDestroyed,
                              Ending::ObjectDestroyed};
    for (Ending how : endings)
        for (bool endTrigger : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "ending " << static_cast<int>(how) << (endTrigger ? " trigger" : " other"));
            Engine local{Engine::Settings{1, 50}};
            // The journal is shared by all the cases while each has its own engine, so it is
            // emptied before a new one starts.
            log.clear();
            auto make = [&](const std::string& name, bool trigger) {
                // Each side gets its own holder, so hiding one side's parent leaves the other side
                // live.
                GameObject* holder = local.createObject(name + "Holder");
                GameObject* o = local.createObject(name, holder);
                auto* c = o->addComponent<SphereCollider>();
                c->isTrigger = trigger;
                o->addComponent<Listener>()->out = &log;
                return c;
            };
            auto* zone = make("zone", true);
            auto* hand = make("hand", false);
            local.step();
            local.step();
            EXPECT_EQ(take(), (Log{"zone.enter(hand)", "hand.enter(zone)", "zone.stay(hand)", "hand.stay(zone)"}));

            Collider* side = endTrigger ? static_cast<Collider*>(zone) : hand;
            const bool destroys = how == Ending::ColliderDestroyed || how == Ending::ObjectDestroyed;
            end(local, side, how);
            // At once, to both sides; a destroyed side still hears it before its teardown.
            EXPECT_EQ(take(), (Log{"zone.exit(hand)", "hand.exit(zone)"}));
            EXPECT_EQ(local.physics().contactCount(), 0u);
            for (int i = 0; i < 3; ++i) local.step();
            EXPECT_TRUE(take().empty());

            // A destroyed side cannot come back, and `side` must not be used after this.
            if (destroys) continue;
            // Switched on again, the pair starts over.
            switch (how) {
            case Ending::SwitchedOff: side->setEnabled(true); break;
            case Ending::ObjectHidden: side->gameObject()->setActive(true); break;
            // Only ParentHidden arrives here, as the two destroying cases have already gone on to
            // the next round.
            default: side->gameObject()->parent()->setActive(true); break;
            }
            local.step();
            EXPECT_EQ(take(), (Log{"zone.enter(hand)", "hand.enter(zone)"}));
        }
}

TEST_F(PhysicsFixture, AHandlerEndingAContactDuringTheStepStopsItsLaterReports) {
    auto* zone = body<SphereCollider>("zone", {0, 0, 0}, true);
    auto* hand = body<SphereCollider>("hand", {0, 0, 0});
    auto* foam = body<SphereCollider>("foam", {0, 0, 0});
    (void)hand;
    // On its first enter the zone switches the foam off: the foam hears the zone's exit only for
    // the pair that it heard an enter of, and no report of the foam follows in this step.
    zone->gameObject()->getComponent<Listener>()->onReport = [&](const std::string& what, Collider& other) {
        // The zone and the hand were made before the foam, so their pair reports first, and the
        // foam is off before its own pair has its turn.
        if (what == "enter" && other.gameObject()->name() == "hand") foam->setEnabled(false);
    };
    engine.step();
    EXPECT_EQ(take(), (Log{"zone.enter(hand)", "hand.enter(zone)"}));
    engine.step();
    EXPECT_EQ(take(), (Log{"zone.stay(hand)", "hand.stay(zone)"}));
}

TEST_F(PhysicsFixture, AHandlerDestroyingTheOtherSideGetsBothExitsOnce) {
    auto* zone = body<SphereCollider>("zone", {0, 0, 0}, true);
    auto* hand = body<SphereCollider>("hand", {0, 0, 0});
    hand->gameObject()->getComponent<Listener>()->onReport = [&](const std::string& what, Collider&) {
        // Waits for a stay, which comes in the second step once the contact stands. With the zone
        // gone no further stay can come, so the pointer to it is not used again.
        if (what == "stay") engine.destroy(zone->gameObject());
    };
    engine.step();
    engine.step();
    EXPECT_EQ(take(), (Log{"zone.enter(hand)", "hand.enter(zone)", "zone.stay(hand)", "hand.stay(zone)",
                           "zone.exit(hand)", "hand.exit(zone)"}));
    engine.step();
    EXPECT_TRUE(take().empty());
}

// ---- the pointer ----

struct PointerFixture : PhysicsFixture {
    ScriptedInput input;
    Camera* camera = nullptr;
    void SetUp() override {
        engine.setInput(&input);
        GameObject* eye = engine.createObject("eye");
        eye->setTag("MainCamera");
        camera = eye->addComponent<Camera>();
    }
    // Aims the pointer at a world point and runs exactly one frame, so each call stands for one
    // frame of pointer reports. Depth is dropped: points on one line of sight give the same
    // pointer position.
    void pointAt(Vec3 world) {
        const Vec3 s = camera->worldToScreenPoint(world);
        InputFrame f;
        f.pointerPosition = {s.x, s.y};
        input.queue(f);
        engine.step();
    }
};

TEST_F(PointerFixture, PointerEntersIsOverEachFrameAndExits) {
    body<BoxCollider>("present", {0, 0, 10}, false, 5);
    pointAt({3, 0, 10});
    EXPECT_TRUE(take().empty());
    pointAt({0.4f, 0, 10});
    EXPECT_EQ(take(), (Log{"present.pointerEnter", "present.pointerOver"}));
    pointAt({-0.4f, 0.4f, 10});
    EXPECT_EQ(take(), (Log{"present.pointerOver"}));
    pointAt({0, 3, 10});
    EXPECT_EQ(take(), (Log{"present.pointerExit"}));
    pointAt({0, 3, 10});
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerFixture, PointerMovesBetweenCollidersAndTheNearerOneHidesTheOther) {
    body<BoxCollider>("back", {0, 0, 10});
    auto* front = body<SphereCollider>("front", {2, 0, 5}, true);
    pointAt({0, 0, 10});
    EXPECT_EQ(take(), (Log{"back.pointerEnter", "back.pointerOver"}));
    pointAt({2, 0, 5});
    EXPECT_EQ(take(), (Log{"back.pointerExit", "front.pointerEnter", "front.pointerOver"}));
    // Switched off under the pointer: its exit at once, then nothing.
    front->setEnabled(false);
    // Read before the next frame runs, so the exit can only have come from switching the collider
    // off.
    EXPECT_EQ(take(), (Log{"front.pointerExit"}));
    pointAt({2, 0, 5});
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(engine.physics().colliderUnderPointer(), nullptr);
}

TEST_F(PointerFixture, NoMainCameraNoPointerReports) {
    body<BoxCollider>("present", {0, 0, 10});
    pointAt({0, 0, 10});
    EXPECT_EQ(take(), (Log{"present.pointerEnter", "present.pointerOver"}));
    // The camera itself stays and still turns world points into screen points; only the tag goes.
    // The pointer then rests on nothing, so the present gets an exit although the pointer has not
    // moved.
    camera->gameObject()->setTag("Untagged");
    pointAt({0, 0, 10});
    EXPECT_EQ(take(), (Log{"present.pointerExit"}));
}

// ---- where contacts, the pointer and particles sit in a frame ----

struct FrameJournal : Listener {
    // Must be set before the first frame, since both updates read it without a null check.
    ParticleSystem* particles = nullptr;
    void fixedUpdate() override { note("fixed", nullptr); }
    void update() override { note("update" + std::to_string(particles->particleCount()), nullptr); }
    void lateUpdate() override { note("late" + std::to_string(particles->particleCount()), nullptr); }
};

TEST(PhysicsFrame, ContactsPointerAndParticlesComeInTheDocumentedOrder) {
    // The journal and the input are declared before the engine so that they outlive it: the
    // listener and the engine hold pointers to them.
    std::vector<std::string> log;
    auto take = [&] { return std::exchange(log, {}); };
    using Log = std::vector<std::string>;
    ScriptedInput input;
    // 25 frames a second: two physics steps in every frame.
    Engine local{Engine::Settings{1, 25}};
    local.setInput(&input);
    GameObject* eye = local.createObject("eye");
    eye->setTag("MainCamera");
    Camera* cam = eye->addComponent<Camera>();
    GameObject* zone = local.createObject("zone");
    zone->setPosition({0, 0, 10});
    zone->addComponent<SphereCollider>()->isTrigger = true;
    auto* particles = zone->addComponent<ParticleSystem>();
    // A frame lasts 1/25 s, so one frame emits 1000 * 0.04 = 40 particles, enough to tell a count
    // taken before emission from one taken after.
    particles->rateOverTime = 1000;
    auto* j = zone->addComponent<FrameJournal>();
    j->out = &log;
    j->particles = particles;
    GameObject* hand = local.createObject("hand");
    hand->setPosition({0, 0, 10});
    // It has no listener, so only the zone's side of the contact is written.
    hand->addComponent<SphereCollider>();
    local.addAnimationSystem([&](float) { log.push_back("animation" + std::to_string(particles->particleCount())); });
    j->invoke(0, [&] { log.push_back("invoke"); });

    const Vec3 s = cam->worldToScreenPoint({0, 0, 10});
    InputFrame f;
    f.pointerPosition = {s.x, s.y};
    input.queue(f);
    local.step();
    // The physics step and its contacts run twice before the pointer is looked at once. The count
    // is still 0 in update and in the animation system, with the due invoke between them, and is
    // 40 by lateUpdate, so particles advance after animation and before the late updates.
    EXPECT_EQ(take(), (Log{"zone.fixed", "zone.enter(hand)", "zone.fixed", "zone.stay(hand)", "zone.pointerEnter",
                           "zone.pointerOver", "zone.update0", "invoke", "animation0", "zone.late40"}));
}

} // namespace
} // namespace tressel
