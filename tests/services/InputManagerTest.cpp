/*
 * Checks how pointer frames become drag events, and that one input manager serves the whole run.
 * The fixture subscribes to the shared start, drag and end events and records what they carry,
 * while frame() queues one scripted pointer state and steps the engine to consume it. A press
 * outside the interface raises a start, each later held frame a drag, and the release an end.
 * Frames with the pointer over an interface element that catches it raise none of these. The last
 * tests cover duplicates, scene loads, destruction and the reset of the free painting flag.
 */
#include "ServicesFixture.h"

#include "platform/Log.h"
#include "platform/Ui.h"
#include "services/InputManager.h"

#include <functional>
#include <string>
#include <vector>

namespace tressel {
namespace {

// With this height a move of 200 gives a drag value of 0.1.
constexpr int kScreenHeight = 2000;
constexpr Rect kButtonRect{0, 0, 200, 200};

class InputManagerTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The screen's size is the process's: put back what the other tests of a run expect.
        shownWidth = Input::screenWidth();
        shownHeight = Input::screenHeight();
        Input::setScreenSize(1000, kScreenHeight);
        manager = engine.createObject("InputManager")->addComponent<InputManager>();
        // The events belong to the class and not to an instance, so these handlers would also hear
        // a second manager; the duplicate test relies on that.
        subs.add(InputManager::MouseDragStarted.add([this](Vec2 p) { started.push_back(p); }));
        subs.add(InputManager::MouseDragged.add([this](Vec2 d) { dragged.push_back(d); }));
        subs.add(InputManager::MouseDragEnded.add([this](Vec2 p) { ended.push_back(p); }));
    }

    void TearDown() override {
        // The size goes back before the base class resets the rest of the shared state.
        Input::setScreenSize(shownWidth, shownHeight);
        ServicesFixture::TearDown();
    }

    int shownWidth = 0, shownHeight = 0;

    Button* addButton() {
        auto* b = engine.createObject("Button")->addComponent<Button>();
        b->rect = kButtonRect;
        subs.add(b->onClick.add([this] { ++clicks; }));
        return b;
    }

    // One call is exactly one engine frame. Press, drag and release come from the change between
    // successive calls, so a tap takes two of them.
    void frame(bool held, Vec2 at) {
        InputFrame f;
        f.pointerHeld = held;
        f.pointerPosition = at;
        input.queue(f);
        engine.step();
    }

    InputManager* manager = nullptr;
    Subscriptions subs;
    std::vector<Vec2> started, dragged, ended;
    int clicks = 0;
};

TEST_F(InputManagerTest, DragValueIsPreviousMinusCurrentOverScreenHeight) {
    struct Case {
        const char* what;
        Vec2 from, to, expected;
    };
    // Both axes are divided by the height. Going up from y 500 to 700 gives (500 - 700) / 2000 =
    // -0.1. Going left from x 500 to 400 gives 100 / 2000 = 0.05, where dividing by the width of
    // 1000 would give 0.1.
    const Case cases[] = {
        {"up the screen", {500, 500}, {500, 700}, {0, -0.1f}},
        {"right", {500, 500}, {700, 500}, {-0.1f, 0}},
        {"down and left", {500, 500}, {400, 300}, {0.05f, 0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The lists are emptied for each case because the size checks below expect one event of
        // each kind.
        started.clear();
        dragged.clear();
        ended.clear();
        frame(true, c.from);
        frame(true, c.to);
        frame(false, c.to);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0], c.from);
        ASSERT_EQ(dragged.size(), 1u) << "the press frame itself is not a drag";
        EXPECT_FLOAT_EQ(dragged[0].x, c.expected.x);
        EXPECT_FLOAT_EQ(dragged[0].y, c.expected.y);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0], c.to);
        EXPECT_EQ(manager->_lastMousePos, c.to);
    }
}

TEST_F(InputManagerTest, StillHeldPointerIsDraggedEveryFrameByZero) {
    frame(true, {300, 900});
    // Listeners get a drag for every held frame even without movement, so a tool can go on working
    // under a still finger.
    for (int i = 0; i < 5; ++i) frame(true, {300, 900});
    ASSERT_EQ(dragged.size(), 5u);
    for (Vec2 d : dragged) EXPECT_EQ(d, Vec2(0, 0));
    // The move is measured from the frame before: (300 - 320) / 2000 = -0.01.
    frame(true, {320, 900});
    ASSERT_EQ(dragged.size(), 6u);
    EXPECT_FLOAT_EQ(dragged.back().x, -20.0f / kScreenHeight) << "the position kept is the latest, not the press";
}

TEST_F(InputManagerTest, FramesOverTheInterfaceReachNoTool) {
    addButton();
    const Vec2 onButton = kButtonRect.center();
    const Vec2 offButton{600, 1200};

    // A tap on the button presses it and neither starts nor ends a drag.
    frame(true, onButton);
    frame(false, onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(ended.empty());

    // A press that begins over the button and slides off drags without ever having started.
    frame(true, onButton);
    frame(true, offButton);
    frame(false, offButton);
    EXPECT_TRUE(started.empty());
    // The manager does not hold back drags or the end when no start was raised, so a listener must
    // cope with a drag it never saw begin.
    EXPECT_EQ(dragged.size(), 1u);
    EXPECT_EQ(ended.size(), 1u);
    dragged.clear();
    ended.clear();

    // A drag released over the button has no end: the tool stays dragging until a release
    // happens outside the interface.
    frame(true, offButton);
    frame(true, onButton);
    frame(false, onButton);
    EXPECT_EQ(started.size(), 1u);
    // Neither the held frame nor the release over the button raised anything, so a listener that
    // waits for the end event still believes it is dragging.
    EXPECT_TRUE(dragged.empty()) << "held over the button";
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(manager->_lastMousePos, offButton) << "frames over the interface leave the position alone";
    EXPECT_EQ(clicks, 1) << "a press that began off the button does not press it";
}

// The pointer is not tested again while it holds still over an unchanged scene, so every change
// of the scene's shape must count at once: an element that comes or goes under a still finger
// stops or lets through the very next drag frame.
TEST_F(InputManagerTest, AnElementThatComesOrGoesUnderAStillFingerCountsAtOnce) {
    struct Case {
        const char* what;
        std::function<void(Button*)> before; // the scene the finger is pressed on
        std::function<void(Button*)> change; // done between two still frames
        bool blockedAfter;
    };
    const Case cases[] = {
        {"shown", [](Button* b) { b->gameObject()->setActive(false); }, [](Button* b) { b->gameObject()->setActive(true); }, true},
        {"hidden", [](Button*) {}, [](Button* b) { b->gameObject()->setActive(false); }, false},
        {"destroyed", [](Button*) {}, [this](Button* b) { engine.destroy(b->gameObject()); }, false},
        {"component disabled", [](Button*) {}, [](Button* b) { b->setEnabled(false); }, false},
        {"component enabled", [](Button* b) { b->setEnabled(false); }, [](Button* b) { b->setEnabled(true); }, true},
        {"moved under a hidden parent", [](Button*) {},
         [this](Button* b) {
             GameObject* parent = engine.createObject("HiddenParent");
             parent->setActive(false);
             b->gameObject()->setParent(parent);
         },
         false},
        {"made", [this](Button* b) { engine.destroy(b->gameObject()); }, [this](Button*) { addButton(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Button* b = addButton();
        c.before(b);
        const Vec2 at = kButtonRect.center();
        // Each change flips the state, so whether the pointer was blocked before is the opposite
        // of what is expected after.
        const bool blockedBefore = !c.blockedAfter;
        frame(true, at);
        // A second frame at the same spot makes the pointer still before the change. Clearing the
        // list afterwards means that only the frame after the change is counted.
        frame(true, at);
        dragged.clear();
        // In the "made" case b has already been destroyed, which is why that change ignores the
        // pointer it is given.
        c.change(b);
        frame(true, at);
        EXPECT_EQ(dragged.size(), c.blockedAfter ? 0u : 1u) << (blockedBefore ? "was blocked" : "was dragging");
        frame(false, at);
        // The argument true includes inactive buttons, which the "hidden" and "moved under a
        // hidden parent" cases leave behind. The flush then finishes the removal before the next
        // case adds its own button.
        for (Button* old : engine.findObjectsOfType<Button>(true)) engine.destroy(old->gameObject());
        engine.flushDestroyed();
        started.clear();
        dragged.clear();
        ended.clear();
    }
}

TEST_F(InputManagerTest, ElementsThatCatchNoPointerDoNotBlockDrags) {
    // The text lies over the same rectangle as the hidden button, so one press tests both: an
    // element that takes no clicks and a button that is not active.
    auto* label = engine.createObject("Label")->addComponent<Text>();
    label->rect = kButtonRect;
    Button* hidden = addButton();
    hidden->gameObject()->setActive(false);

    frame(true, kButtonRect.center());
    frame(false, kButtonRect.center());
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(InputManagerTest, OneInstanceServesTheRunAndSurvivesSceneLoads) {
    EXPECT_EQ(InputManager::mInstance, manager);
    EXPECT_FALSE(Input::multiTouchEnabled());

    LogCapture log;
    GameObject* second = engine.createObject("Second");
    // The pointer returned by addComponent is not kept, because the duplicate is removed while it
    // is being created.
    second->addComponent<InputManager>();
    EXPECT_EQ(InputManager::mInstance, manager);
    EXPECT_EQ(second->getComponent<InputManager>(), nullptr) << "the duplicate removes itself";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "More then one InputManager was created, destroying duplicates");

    // Only the surviving instance raises: one event per frame, not one per instance.
    frame(true, {600, 600});
    frame(true, {600, 600});
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(dragged.size(), 1u);

    // The new scene contains no input manager, so the instance found after the load must be the
    // one from before.
    engine.registerScene("Next", [](Engine& e) { e.createObject("Other"); });
    ASSERT_TRUE(engine.loadSceneNow("Next"));
    EXPECT_EQ(InputManager::mInstance, manager);

    engine.destroy(manager->gameObject());
    EXPECT_EQ(InputManager::mInstance, nullptr) << "no dangling instance after teardown";
}

TEST_F(InputManagerTest, FreePaintingIsClearedAtCreation) {
    // The fixture's manager has to go first, or the new one would count as a duplicate and remove
    // itself.
    engine.destroy(manager->gameObject());
    InputManager* fresh = nullptr;
    {
        // The scope holds back the component's awakening until it closes. The 1 is therefore
        // already in the field when the manager wakes and clears it, as with a value loaded from a
        // scene.
        Engine::BuildScope scope(engine);
        fresh = engine.createObject("InputManager")->addComponent<InputManager>();
        fresh->isFreePainting = 1; // as a scene file might hold it
    }
    EXPECT_EQ(InputManager::mInstance, fresh);
    EXPECT_EQ(fresh->isFreePainting, 0);
}

} // namespace
} // namespace tressel
