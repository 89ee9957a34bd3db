/*
 * Plays a level's main scene frame by frame and checks the colouring panel, the apron and the
 * gloved hand in it. One fixture fixes the customer's request, starts the level and advances the
 * phases to colouring; tests then queue taps on swatches and let frames pass before looking at the
 * result. The apron test uses the plain level fixture, as it needs no colouring phase.
 */
#include "LevelFixture.h"

#include "colouring/ApronHandler.h"
#include "colouring/ColoringStep.h"
#include "colouring/ColoringUi.h"
#include "colouring/GloveHandler.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"
#include "progression/ProgressTestAccess.h"
#include "shared/HubUiEvents.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::LevelFixture;

// The main scene at the colouring phase of a level, the player's first choices made by hand.
struct ColouringScene : LevelFixture {
    // The request has to be overridden before start(), so that the level begins with a known style
    // and colour. The loop stops after 8 phases so that a level without colouring cannot hang the
    // test; the caller can assert the phase.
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
    // The override is static, so it is withdrawn here to keep it from later tests.
    ~ColouringScene() { ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt); }

    ColoringUi* ui() { return engine().findObjectOfType<ColoringUi>(true); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runner.step();
    }
    // Counts 60 frames to a second and rounds to the nearest: 0.5 gives 30.5, cut to 30 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    std::vector<Button*> swatches() {
        std::vector<Button*> out;
        // Destroyed children can still be listed under the panel, so they are skipped before their
        // components are asked for.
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
    // A copy, not a reference: the button's own rect changes as the panel slides, and both the hit
    // test and the return check need the original place.
    const Rect home = first->rect;
    Ui::queueTap(scene.runner.input(), *first);
    scene.seconds(0.5f);
    ASSERT_EQ(scene.ui()->coloringStep->list_selectedColors.size(), 2u);
    // Screen y grows upwards from 0 at the bottom, so a top edge at or below 0 means the whole
    // swatch is out of view.
    for (Button* b : scene.swatches()) EXPECT_LE(b->rect.y + b->rect.height, 0.0f) << "below the screen";
    EXPECT_NE(Ui::hit(scene.engine(), home.center()), first);

    scene.ui()->OnNextStrand();
    // A single frame is allowed, so the return cannot be a slide like the way out.
    scene.frames(1);
    EXPECT_EQ(first->rect, home) << "back at once for the next colour";
}

// The salon's apron is part of the main scene and wears the chosen skin once play starts.
TEST(ColouringContent, TheSalonApronWearsTheChosenSkinOncePlayStarts) {
    LevelFixture f(5, false, [](Progress& p) { p.SetSelectedApron(3); });
    const auto aprons = f.engine().findObjectsOfType<ApronHandler>(true);
    ASSERT_EQ(aprons.size(), 1u);
    GameObject* apron = aprons[0]->gameObject();
    EXPECT_TRUE(apron->activeInHierarchy());
    EXPECT_EQ(apron->root()->name(), "Salon");
    HubUiEvents* hub = f.engine().findObjectOfType<HubUiEvents>(true);
    ASSERT_TRUE(hub);
    hub->PlayClicked();
    const Texture* skin = apron->getComponent<MeshRenderer>()->sharedMaterial()->getTexture("_BaseMap");
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin, Resources::load<Texture>("Prefab/Tools/ApronTextures/3"));
    // A texture can be found and still carry no pixels, so the image data is checked as well.
    EXPECT_TRUE(skin->hasTexels());
}

TEST(ColouringContent, TheGlovedHandWearsTheChosenSkinWhenItShows) {
    ColouringScene scene(5);
    // Chosen after the scene is built but before the tap that brings up the hand, so the skin must
    // be read when the hand shows.
    Progress::Instance().SetSelectedGlove(2);
    scene.ui()->SelectNormalPainting();
    scene.frames(2);
    Ui::queueTap(scene.runner.input(), *scene.swatches().front());
    scene.seconds(0.5f);
    // Stays null if no hand is found, which makes the assertion below fail instead of passing over
    // an empty loop.
    const Texture* glove = nullptr;
    for (GloveHandler* g : scene.engine().findObjectsOfType<GloveHandler>())
        glove = g->getComponent<SkinnedMeshRenderer>()->sharedMaterialAt(1)->getTexture("_BaseMap");
    ASSERT_TRUE(glove) << "a hand lifts the first group";
    EXPECT_EQ(glove, Resources::load<Texture>("Prefab/Tools/GloveTextures/2"));
}

} // namespace
} // namespace tressel
