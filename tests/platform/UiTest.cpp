/*
 * Feeds scripted pointer frames to an engine and checks which button they press. The fixture
 * connects the input to the engine, button() ties each click to a counter, and tap() queues a
 * press and a release and runs the engine, so the counters can be read as soon as it returns.
 */
#include "platform/Engine.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

struct UiFixture : ::testing::Test {
    Engine engine;
    ScriptedInput input;
    UiFixture() { engine.setInput(&input); }

    Button* button(const char* name, Rect rect, int* presses, GameObject* parent = nullptr) {
        auto* b = engine.createObject(name, parent)->addComponent<Button>();
        b->rect = rect;
        // The listener keeps the pointer itself, so the counter has to outlive the last press.
        b->listen(b->onClick, [presses] { ++*presses; });
        return b;
    }
    void tap(Vec2 at) {
        InputFrame down;
        down.pointerHeld = true;
        down.pointerPosition = at;
        // pointerHeld is left false, which makes this frame the release.
        InputFrame up;
        up.pointerPosition = at;
        input.queue(down);
        input.queue(up);
        engine.run(3);
    }
};

TEST_F(UiFixture, ATapPressesOnlyAShownUsableButtonOnTop) {
    int under = 0, over = 0;
    Button* a = button("under", {0, 0, 100, 100}, &under);
    Button* b = button("over", {50, 50, 100, 100}, &over);
    // The two rects share the square from 50 to 100, so this point is in both, while (25, 25) is
    // in the lower one only.
    tap({75, 75});
    EXPECT_EQ(over, 1) << "the later sibling draws on top";
    EXPECT_EQ(under, 0);
    tap({25, 25});
    EXPECT_EQ(under, 1);

    b->interactable = false;
    tap({75, 75});
    EXPECT_EQ(over, 1) << "an unusable button on top swallows the tap";
    EXPECT_EQ(under, 1);

    b->gameObject()->setActive(false);
    tap({75, 75});
    EXPECT_EQ(under, 2) << "a hidden button catches nothing";

    a->sortingOrder = -1;
    b->gameObject()->setActive(true);
    b->interactable = true;
    tap({75, 75});
    EXPECT_EQ(over, 2);
}

TEST_F(UiFixture, PressAndReleaseMustMeetOnTheSameButton) {
    int left = 0, right = 0;
    button("left", {0, 0, 100, 100}, &left);
    button("right", {200, 0, 100, 100}, &right);
    InputFrame down;
    down.pointerHeld = true;
    down.pointerPosition = {50, 50};
    // Still held but already over the other button, so the release comes to a button that never
    // got the press.
    InputFrame moved = down;
    moved.pointerPosition = {250, 50};
    InputFrame up;
    up.pointerPosition = {250, 50};
    input.queue(down);
    input.queue(moved);
    input.queue(up);
    engine.run(4);
    EXPECT_EQ(left + right, 0);
}

TEST_F(UiFixture, AChildImageCarriesThePressToItsButtonAndTextNeverCatches) {
    int presses = 0;
    Button* b = button("button", {0, 0, 200, 100}, &presses);
    auto* icon = engine.createObject("icon", b->gameObject())->addComponent<Image>();
    icon->rect = {10, 10, 50, 50};
    auto* label = engine.createObject("label")->addComponent<Text>();
    // Made last and outside the button, the label covers it whole; if text caught the pointer,
    // neither the tap nor the hit would reach the button.
    label->rect = {0, 0, 200, 100};
    tap({20, 20});
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(Ui::hit(engine, {150, 50}), b) << "text is drawn over it but lets the pointer through";
    EXPECT_FALSE(Ui::isPointerOverUi(engine, {500, 500}));
}

} // namespace
} // namespace tressel
