#include "LevelFixture.h"

#include "colouring/ColoringStep.h"
#include "colouring/ColoringUi.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "progression/ProgressTestAccess.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::LevelFixture;

// The main scene at the colouring phase of a level, the player's first choices made by hand.
struct ColouringScene : LevelFixture {
    explicit ColouringScene(int level) : LevelFixture(level) {
        CustomerRequest r;
        r.hairStyle = HairStyle::Balayage;
        r.hairColor = HairColor::Blue;
        r.isColoring = 1;
        ProgressTestAccess::OverrideNextCustomerRequest(r);
        start();
        for (int guard = 0; guard < 8 && phases()->CurrentPhase() != PlayPhase::Coloring; ++guard)
            phases()->_OnPhaseFinished();
        frames(2);
    }
    ~ColouringScene() { ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt); }

    ColoringUi* ui() { return engine().findObjectOfType<ColoringUi>(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner.step();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::vector<Button*> swatches() {
        std::vector<Button*> out;
        for (GameObject* s : ui()->colorContent->children())
            if (auto* b = s->destroyed() ? nullptr : s->getComponent<Button>()) out.push_back(b);
        return out;
    }
};

TEST(ColouringContent, TheColourPanelSlidesOffTheScreenWhileAGroupIsPaintedAndIsBackForTheNext) {
    ColouringScene scene(5);
    ASSERT_EQ(scene.phases()->CurrentPhase(), PlayPhase::Coloring);
    scene.ui()->SelectNormalPainting();
    scene.frames(2);
    ASSERT_TRUE(scene.ui()->color_selectionPanel->activeInHierarchy());
    const std::vector<Button*> swatches = scene.swatches();
    ASSERT_FALSE(swatches.empty());
    Button* first = swatches.front();
    const Rect home = first->rect;
    Ui::queueTap(scene.runner.input(), *first);
    scene.seconds(0.5f);
    ASSERT_EQ(scene.ui()->coloringStep->list_selectedColors.size(), 2u);
    for (Button* b : scene.swatches()) EXPECT_LE(b->rect.y + b->rect.height, 0.0f) << "below the screen";
    EXPECT_NE(Ui::hit(scene.engine(), home.center()), first);

    scene.ui()->OnNextStrand();
    scene.frames(1);
    EXPECT_EQ(first->rect, home) << "back at once for the next colour";
}

} // namespace
} // namespace tressel
