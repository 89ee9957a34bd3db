/*
 * Drives the brush through raised input events and engine frames, then reads back positions, flags
 * and textures. A shared fixture wires one inactive tool object and activates it; each test raises
 * drag, hit or animation events and steps frames before checking. Drags move the tool only after
 * MoveToStartPosition or the dip event has handed it over. The popup flag and the events are
 * static, so state has to be cleared between tests.
 */
#include "colouring/ApronHandler.h"
#include "colouring/Brush.h"
#include "colouring/BrushTipView.h"
#include "colouring/ColoringStep.h"
#include "colouring/GloveHandler.h"
#include "colouring/MoveTool.h"
#include "colouring/PaintTrayAnimatorController.h"
#include "platform/Animator.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"
#include "services/ServicesFixture.h"
#include "shared/HubUiEvents.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

// The pointers refer to objects made through the engine, and the fixture never deletes them.
// Bounds start at -1 to 1 on both axes, and a test that needs free travel widens them first.
struct BrushTool : ServicesFixture {
    MoveTool* tool = nullptr;
    NearbyPainter* painter = nullptr;
    GameObject* paintBrush = nullptr;

    void SetUp() override {
        ServicesFixture::SetUp();
        // Shared state is static and survives from one test to the next, so it is cleared before
        // any component exists.
        ColoringStep::ResetShared();
        SpherePaintTool::ResetShared();
        engine.createObject("Input")->addComponent<InputManager>();
        GameObject* o = engine.createObject("BrushTool");
        // The object stays inactive until every field is wired. Activation at the end then finds
        // hit_paint, brushAnim and paintBrush in place, and the first test expects the painter to
        // be off from that moment.
        o->setActive(false);
        tool = o->addComponent<MoveTool>();
        tool->_horizontalBounds = {-1, 1};
        tool->_verticalBounds = {-1, 1};
        auto* paint = o->addComponent<SpherePaintTool>();
        painter = o->addComponent<NearbyPainter>();
        painter->tool = paint;
        tool->hit_paint = painter;
        tool->brushAnim = o->addComponent<Animator>();
        paintBrush = engine.createObject("Visible", o);
        tool->paintBrush = paintBrush;
        o->setActive(true);
    }
    void TearDown() override {
        // The popup test ends with this flag still true; left set, it would make the next test's
        // drags do nothing.
        ShortTimedEvent::isSTEPopupActive = false;
        ColoringStep::ResetShared();
        SpherePaintTool::ResetShared();
        ServicesFixture::TearDown();
    }
    // Raises one drag and runs one frame, so the position can be read straight afterwards. A delta
    // of 1 is one screen height, and negative y means the finger went up.
    void drag(Vec2 d) {
        InputManager::MouseDragged.raise(d);
        engine.step();
    }
};

// Both axes scale by -4: a y delta of -1 gives +4, and an x delta of 0.5 gives -2.
TEST_F(BrushTool, AScreenHeightOfDragMovesTheBrushFourUnitsAndItOvershootsTheBoxByAtMost03) {
    EXPECT_FALSE(painter->enabled()) << "switched off when shown";
    tool->MoveToStartPosition();
    InputManager::MouseDragStarted.raise({500, 500});
    EXPECT_TRUE(painter->enabled());
    EXPECT_FALSE(tool->brushAnim->GetBool("isPainting"));
    // Wide bounds keep the clamp out of the scale check; with the fixture's box, 4 would be cut to
    // 1.3.
    tool->_horizontalBounds = {-10, 10};
    tool->_verticalBounds = {-10, 10};
    drag({0, -1}); // the finger went up one screen height
    EXPECT_NEAR(tool->gameObject()->localPosition().y, 4.0f, 1e-5f);
    drag({0.5f, 0});
    EXPECT_NEAR(tool->gameObject()->localPosition().x, -2.0f, 1e-5f) << "the brush follows the finger";

    tool->_horizontalBounds = {-1, 1};
    tool->_verticalBounds = {-1, 1};
    // From y = 4 this asks for 16 and gets the bound 1 plus 0.3. The drag has no x part, yet x
    // comes in from -2 to -1.3, so both axes are clamped on every drag.
    drag({0, -3});
    EXPECT_NEAR(tool->gameObject()->localPosition().y, 1.3f, 1e-5f);
    EXPECT_NEAR(tool->gameObject()->localPosition().x, -1.3f, 1e-5f);
    drag({-9, 9});
    EXPECT_NEAR(tool->gameObject()->localPosition().x, 1.3f, 1e-5f);
    EXPECT_NEAR(tool->gameObject()->localPosition().y, -1.3f, 1e-5f);
    EXPECT_TRUE(paintBrush->activeSelf());

    // Release hides the brush and turns isPainting true; the bool read false once the drag had
    // begun.
    InputManager::MouseDragEnded.raise({0, 0});
    EXPECT_FALSE(paintBrush->activeSelf());
    EXPECT_TRUE(tool->brushAnim->GetBool("isPainting"));
}

TEST_F(BrushTool, DragsAreIgnoredWhileTheTimedEventPopupIsOpen) {
    tool->MoveToStartPosition();
    ShortTimedEvent::isSTEPopupActive = true;
    // Shown by hand, since the blocked drag start will not do it and the release check needs
    // something that could be hidden.
    paintBrush->setActive(true);
    InputManager::MouseDragStarted.raise({500, 500});
    EXPECT_FALSE(painter->enabled()) << "no painting starts";
    drag({0, -1});
    EXPECT_EQ(tool->gameObject()->localPosition().y, 0.0f) << "the brush does not move";
    InputManager::MouseDragEnded.raise({0, 0});
    EXPECT_TRUE(paintBrush->activeSelf()) << "releasing does not hide the brush";
}

TEST_F(BrushTool, ParkedTheBrushGlidesHomeAndOnlyTheDipHandsItBack) {
    InputManager::MouseDragStarted.raise({500, 500});
    drag({0, -1});
    EXPECT_EQ(tool->gameObject()->localPosition().y, 0.0f) << "parked at creation: drags do not move it";
    EXPECT_TRUE(painter->enabled()) << "but the painters are on";

    GameObject* tray = engine.createObject("Tray");
    auto* dip = tray->addComponent<PaintTrayAnimatorController>();
    dip->moveTool = tool;
    tray->sendAnimationEvent("OnDipAnimationDone");
    // Reaching 0.4 also proves that the earlier ignored drag was dropped, not stored: added in, it
    // would have pushed the brush to the 1.3 limit.
    drag({0, -0.1f});
    EXPECT_NEAR(tool->gameObject()->localPosition().y, 0.4f, 1e-5f);

    // Finishing parks the tool again, so the full-height drag after the glide must leave it at the
    // origin.
    ColoringStep::colorFinished.raise();
    EXPECT_TRUE(tool->_finished);
    steps(120);
    EXPECT_NEAR(tool->gameObject()->localPosition().y, 0.0f, 1e-4f) << "gliding to the local origin";
    drag({0, -1});
    EXPECT_NEAR(tool->gameObject()->localPosition().y, 0.0f, 1e-3f);
}

TEST_F(BrushTool, TheHoverRayKeepsTheBrushJustInFrontOfTheHair) {
    GameObject* hairCollider = engine.createObject("HairCollider");
    hairCollider->setLayer(8);
    hairCollider->setPosition({0, 0, 2});
    hairCollider->addComponent<BoxCollider>()->size = {4, 4, 0.2f};
    // A decoy nearer to the ray's start, left off layer 8. Its front face is at 0.9, so a ray that
    // accepted it would give 0.85 instead of 1.85.
    GameObject* other = engine.createObject("Other");
    other->setPosition({0, 0, 1});
    other->addComponent<BoxCollider>()->size = {4, 4, 0.2f};
    GameObject* ray = engine.createObject("Ray");
    ray->setPosition({0, 0, -5});
    ray->setLocalEulerAngles({0, 180, 0}); // its backward points along +z
    tool->raycaster = ray;
    tool->hoverDistance = 0.05f;
    tool->MoveToStartPosition();
    steps(3);
    // The hair box is centred at 2 and 0.2 deep, so its near face is at 1.9; taking off the hover
    // distance gives 1.85.
    EXPECT_NEAR(tool->_targetPosition.z, 1.9f - 0.05f, 1e-4f) << "layer 8 only, hover distance off the hit";
    EXPECT_NEAR(tool->gameObject()->localPosition().z, 1.85f, 1e-4f);
}

TEST_F(BrushTool, TheTipTrailsScreenHitsUntilTheGroupIsDone) {
    GameObject* rest = engine.createObject("Rest");
    GameObject* tipObject = engine.createObject("Tip");
    auto* tip = tipObject->addComponent<Brush>();
    tip->_brushRestPos = rest;
    GameObject* stepObject = engine.createObject("Step");
    stepObject->setActive(false);
    tip->coloringStep = stepObject->addComponent<ColoringStep>();
    SpherePaintTool::onScreenHit.raise({1, 1, 0});
    steps(13);
    EXPECT_NEAR(tipObject->position().x, 1.0f, 0.05f);
    EXPECT_NEAR(tipObject->position().z, -0.01f, 1e-3f) << "just in front of the hit";
    steps(60);
    EXPECT_NEAR(tipObject->position().x, 0.0f, 1e-2f) << "back at rest a quarter second after the last hit";

    // With the flag set, the same hit no longer attracts the tip. Thirteen frames were enough to
    // reach it before, so twenty would show any movement.
    tip->coloringStep->strandPaintDone = true;
    SpherePaintTool::onScreenHit.raise({1, 1, 0});
    steps(20);
    EXPECT_NEAR(tipObject->position().x, 0.0f, 1e-2f);
}

// The y delta drives the bend at a factor of 30, limited to -1 to 1: 0.01 gives 0.3, while 1 gives
// 30 and is cut to 1. A full bend turns the piece 100 degrees about x.
TEST_F(BrushTool, BristlesBendWithTheFingerAndStraightenWhenLetGo) {
    GameObject* o = engine.createObject("Bristles");
    auto* view = o->addComponent<BrushTipView>();
    GameObject* piece = engine.createObject("Piece", o);
    view->tipTransforms = {piece};
    InputManager::MouseDragStarted.raise({0, 0});
    InputManager::MouseDragged.raise({0.2f, 0.01f});
    EXPECT_NEAR(view->_currentRotationVector.x, 0.3f, 1e-5f);
    InputManager::MouseDragged.raise({0, 1});
    EXPECT_EQ(view->_currentRotationVector.x, 1.0f) << "clamped";
    steps(1);
    EXPECT_EQ(piece->localRotation(), Quat::euler({100, 0, 0}));
    InputManager::MouseDragEnded.raise({0, 0});
    // Straightening is gradual, so the check asks only that the bend has dropped well below 1, not
    // that it is zero.
    steps(60);
    EXPECT_LT(view->_currentRotationVector.x, 0.4f);
    ShortTimedEvent::isSTEPopupActive = true;
    const float before = view->_currentRotationVector.x;
    InputManager::MouseDragged.raise({0, 1});
    EXPECT_EQ(view->_currentRotationVector.x, before) << "the popup holds the drag";
    view->Bend({0, -1});
    EXPECT_EQ(view->_currentRotationVector.x, -1.0f) << "a direct bend ignores it";

    // Cleared first, because the drag handler does nothing while the popup is open. The bend is
    // still -1 from the direct call.
    ShortTimedEvent::isSTEPopupActive = false;
    // The brush is shown only once a drag has begun and hidden as it ends: the bristles see both.
    InputManager::MouseDragEnded.raise({0, 0});
    o->setActive(false);
    InputManager::MouseDragStarted.raise({0, 0});
    o->setActive(true);
    InputManager::MouseDragged.raise({0, 0.01f});
    EXPECT_TRUE(view->_isDragged) << "the drag began while the brush was hidden";
    // The result is 0.3 and not -0.7, so the earlier bend of -1 does not carry into the new drag.
    EXPECT_NEAR(view->_currentRotationVector.x, 0.3f, 1e-5f);
    steps(30);
    EXPECT_NEAR(view->_currentRotationVector.x, 0.3f, 1e-5f) << "held bent while dragged";
    o->setActive(false);
    InputManager::MouseDragEnded.raise({0, 0});
    EXPECT_FALSE(view->_isDragged) << "the drag ended as the brush was hidden";
    o->setActive(true);
    steps(30);
    EXPECT_LT(view->_currentRotationVector.x, 0.3f) << "straightening";

    // The count is compared with itself because the fixture's tool responds to the same event.
    // Hiding the view keeps its handler; destroying it must remove exactly one.
    const std::size_t listening = InputManager::MouseDragged.handlerCount();
    engine.destroy(o);
    steps(1);
    EXPECT_EQ(InputManager::MouseDragged.handlerCount(), listening - 1) << "until destruction";
}

// The selected number is the last part of the texture path. The apron picks its skin up on
// PlayClicked, the gloves when their object becomes active.
TEST_F(BrushTool, ApronAndGlovesWearTheChosenSkins) {
    Texture apron2, glove3;
    Resources::add<Texture>("Prefab/Tools/ApronTextures/2", apron2);
    Resources::add<Texture>("Prefab/Tools/GloveTextures/3", glove3);
    Progress::Instance().SetSelectedApron(2);
    Progress::Instance().SetSelectedGlove(3);
    HubUiEvents* events = engine.createObject("Hub")->addComponent<HubUiEvents>();
    // Declared outside the block because the build scope has to close before PlayClicked is
    // raised, while the object is still needed afterwards.
    GameObject* apronObject = nullptr;
    {
        Engine::BuildScope scope(engine); // wired before its set-up, as content is
        apronObject = engine.createObject("Apron");
        apronObject->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("cloth"));
        apronObject->addComponent<ApronHandler>()->mHubUiEvents = events;
    }
    events->PlayClicked();
    EXPECT_EQ(apronObject->getComponent<Renderer>()->sharedMaterial()->getTexture("_BaseMap"),
              Resources::load<Texture>("Prefab/Tools/ApronTextures/2"));

    GameObject* hands = engine.createObject("Hands");
    hands->setActive(false);
    auto* skin = hands->addComponent<SkinnedMeshRenderer>();
    skin->setSharedMaterials({Material::create("a"), Material::create("b")});
    hands->addComponent<GloveHandler>();
    hands->setActive(true);
    // The skin goes on both material slots, not just the first.
    for (std::size_t slot : {std::size_t{0}, std::size_t{1}})
        EXPECT_EQ(skin->sharedMaterialAt(slot)->getTexture("_BaseMap"), Resources::load<Texture>("Prefab/Tools/GloveTextures/3"));

    // The apron wears skin 2 at this point, so a null result shows that a failed lookup clears the
    // old texture.
    Progress::Instance().SetSelectedApron(9); // no such texture: none is set
    events->PlayClicked();
    EXPECT_EQ(apronObject->getComponent<Renderer>()->sharedMaterial()->getTexture("_BaseMap"), nullptr);
    // The registry is static, so these entries would still be found by later tests. Only EXPECT
    // checks come before, so a failed one does not skip the removal.
    Resources::remove("Prefab/Tools/ApronTextures/2");
    Resources::remove("Prefab/Tools/GloveTextures/3");
}

} // namespace
} // namespace tressel
