/*
 * Builds a complete colouring scene in memory so that tests can drive the step and its screen
 * frame by frame. SetUp clears the shared singletons, registers hair under the resource paths it
 * is loaded from, and wires step, brush, hands, controller and panel by hand. A test then names a
 * customer, spawns the hair and enables the step or the panel, in that order, because the hair
 * folder follows from the customer's style and painting needs hair to work on. After that it
 * advances time and reads public state. TearDown removes the registered resources, which are not
 * tied to one test's engine.
 */
#pragma once

#include "colouring/ColoringStep.h"
#include "colouring/ColoringUi.h"
#include "hair/HairData.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Prefs.h"
#include "platform/Renderer.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "progression/ProgressTestAccess.h"
#include "services/InputManager.h"
#include "shared/RewardAdsChecker.h"
#include "timed_event/ShortTimedEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tressel::testing {

// The colouring step and its screen on a small hair: six strands of 8 x 8 texels, each strand a
// sheet 0.08 wide and 0.4 long hanging side by side, lifted 0.3 forward by blend shape 1 or 2.
// The hair texture's first column is transparent, so each strand has 28 top and 28 bottom
// hair texels. The services kit records and answers at once.
class ColoringFixture : public ::testing::Test {
public:
    // Texels along each side of a hair texture. Of the 64, the 8 in the transparent first column
    // do not count, which leaves 56 hair texels for a strand.
    static constexpr int kSize = 8;
    // 7 opaque columns times 4 rows, half of a strand's 56. It has to be worked out again whenever
    // kSize or the transparent column in hairTexture changes.
    static constexpr int kHalfTexels = 28;

protected:

    // The level is set after the reset, which would discard it. Level 5 is past levels 1 and 2,
    // where the screen goes straight to free painting; tests that need another level set it
    // themselves before the panel opens.
    void SetUp() override {
        resetShared();
        Progress::Instance().SetCurrentLevel(5);
        registerHair();
        build();
    }
    // Resources and the request override are static state, so they are undone here; otherwise the
    // next test in the process would start with this one's hair and customer.
    void TearDown() override {
        for (const std::string& p : mPaths) Resources::remove(p);
        ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt);
        resetShared();
    }
    // Runs both before and after a test, so that a test neither inherits singleton state nor
    // leaves any behind.
    static void resetShared() {
        Prefs::install(nullptr);
        Services::reset();
        Progress::ResetInstance();
        InputManager::ResetShared();
        ColoringStep::ResetShared();
        SpherePaintTool::ResetShared();
        ShortTimedEvent::ResetShared();
        RewardAdsChecker::ResetShared();
    }

    // A customer asking for colouring in a style and colour.
    void customer(HairStyle style, HairColor color, bool styleInRequest = true, bool colorInRequest = true) {
        CustomerRequest r;
        r.hairStyle = style;
        r.hairColor = color;
        r.isStyleInRequest = styleInRequest;
        r.isColorInRequest = colorInRequest;
        r.isColoring = 1;
        r.baseColor = BaseColor::Color1;
        ProgressTestAccess::OverrideNextCustomerRequest(r);
        // The style type is the enum value plus one, so value 0 becomes type 1. spawnHair chooses
        // its folder from this, so the customer has to be set first.
        Progress::Instance().SetCOLOR_STYLE_TYPE(static_cast<int>(style) + 1);
    }

    // Loads the hair for the current style as the controller does at a customer's start.
    void spawnHair() {
        // A second call replaces the hair instead of leaving two of them under the holder.
        if (GameObject* old = control->CURR_HAIR.get()) engine.destroy(old);
        const int type = Progress::Instance().COLOR_STYLE_TYPE();
        // Types 1 to 3 load from Type1 and higher ones from Type2; type 4, for example, gives
        // "Prefab/Hair/HairCut/Type2/SC". registerHair puts the same hair under both, so a test's
        // numbers do not depend on the folder.
        const std::string folder = type <= 3 ? "Prefab/Hair/HairCut/Type1/" : "Prefab/Hair/HairCut/Type2/";
        control->CURR_HAIR = engine.instantiate(folder + "SC", control->hairHolder);
    }

    // A step counts as a sixtieth of a second, so 5 frames are 0.083 s and 7 are 0.117 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step();
    }
    // The added half turns the cast's truncation into rounding: 1.2 s gives 72.5 and so 72 frames,
    // even if the float product falls slightly short of 72.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Null until spawnHair has run.
    HairData* hair() { return control->CURR_HAIR ? control->CURR_HAIR->getComponent<HairData>() : nullptr; }
    // Needs spawned hair and a _meshToPaint that has been chosen, and checks neither. It is for
    // the strand meshes only: the free-painting sheet is built without children.
    GameObject* strand(int i) { return hair()->_meshToPaint->child(static_cast<std::size_t>(i)); }

    // A colour swatch's id label made by hand: its parent carries the marker.
    Text* colorLabel(HairColor c) {
        GameObject* swatch = engine.createObject("swatch");
        swatch->addComponent<ColorMarker>()->color = Progress::GetHairHexColor(c);
        auto* id = engine.createObject("id", swatch)->addComponent<Text>();
        id->text = std::to_string(static_cast<int>(c));
        return id;
    }

    // Paints every texel of the live paintables with the brush's colour, as a huge brush would.
    void paintEverything() {
        // The point is the middle of the hair: x runs from -0.24 to 0.24, y from 0 to -0.4, and z
        // 0.15 lies halfway between hair at rest and hair lifted by 0.3. A radius of 5 therefore
        // reaches every strand, lifted or not. The radius is put back afterwards so that the test
        // goes on with the brush the step had set.
        const float r = step->paint->radius;
        step->paint->radius = 5;
        step->paint->paintAt({0, -0.2f, 0.15f});
        step->paint->radius = r;
    }

    static Texture hairTexture(Color base) {
        Texture t;
        t.allocate(kSize, kSize, toRgba8(base));
        for (int y = 0; y < kSize; ++y) t.setTexel(0, y, {0, 0, 0, 0});
        return t;
    }

    // Holds the scene; the raw pointers below are filled in by build and refer to objects of this
    // engine, so they are of use only while it lives.
    Engine engine;
    PlayPhasesControl* control = nullptr;
    ColoringStep* step = nullptr;
    ColoringUi* ui = nullptr;
    GameObject* panel = nullptr;
    GameObject* brush = nullptr;
    // Members rather than locals of build, because the step is given their addresses and uses them
    // for the rest of the test.
    Texture topMask, bottomMask;

private:
    // Every path registered by registerHair and build. A new registration has to be added here
    // too, or it stays behind after TearDown.
    std::vector<std::string> mPaths;

    void registerHair() {
        // Only Color1 is registered, which is the base colour that customer puts in each request.
        // A test with another base colour would need its textures added here.
        for (const char* folder : {"Messy", "Straight", "CutPartMessy", "CutPartStraight"}) {
            const std::string path = std::string("Prefab/Hair/BaseColors/") + folder + "/Color1";
            Resources::add<Texture>(path, hairTexture(Color(0.4f, 0.25f, 0.1f)));
            mPaths.push_back(path);
        }
        for (const char* folder : {"Prefab/Hair/HairCut/Type1/SC", "Prefab/Hair/HairCut/Type2/SC"}) {
            Resources::addTemplate(folder, [](GameObject& root) { buildHair(root); });
            mPaths.push_back(folder);
        }
    }

    // Builds one hair: a messy and a straight mesh of six strands each, the free-painting sheet,
    // the outlines and the texel totals. Meshes, sheet and outlines start inactive, so whatever is
    // active later was switched on by the code under test.
    static void buildHair(GameObject& root) {
        Engine& e = root.engine();
        auto* h = root.addComponent<HairData>();
        auto strands = [&](const char* name) {
            GameObject* mesh = e.createObject(name, &root);
            mesh->setActive(false);
            for (int i = 0; i < HairData::kStrands; ++i) {
                GameObject* s = e.createObject("Strand" + std::to_string(i), mesh);
                // Strand 0 starts at x -0.24 and strand 5 at 0.16. With a width of 0.08 they meet
                // edge to edge and end at 0.24.
                s->setLocalPosition({-0.24f + 0.08f * static_cast<float>(i), 0, 0});
                auto* r = s->addComponent<SkinnedMeshRenderer>();
                r->blendShapeCount = 3;
                // Each strand gets a material of its own, so painting one does not recolour the
                // others and six distinct materials can be handed on.
                MaterialPtr m = Material::create("Shader Graphs/HairNew_v0.3");
                m->setColor("_BaseHairColor", Color(0.4f, 0.25f, 0.1f));
                r->setSharedMaterial(m);
                auto* p = s->addComponent<Paintable>();
                p->origin = {0, 0, 0};
                p->axisU = {0.08f, 0, 0};
                p->axisV = {0, -0.4f, 0};
                // Shapes 1 and 2 move the sheet by the same 0.3, so a lift looks the same to the
                // brush whichever of them a style uses. blendShapeCount is 3 to make both indices
                // valid.
                p->shapes = {{1, {0, 0, 0.3f}, {}, {}}, {2, {0, 0, 0.3f}, {}, {}}};
                s->addComponent<PaintableTexture>();
                // A second texture on the same strand, under its own property and in group 1,
                // apart from the colour texture above.
                auto* shade = s->addComponent<PaintableTexture>();
                shade->textureProperty = "_ShadeTex";
                shade->group = 1;
                s->addComponent<ColorCounter>();
            }
            return mesh;
        };
        h->messyHair = strands("MessyHair");
        h->straightHair = strands("StraightHair");
        GameObject* fp = e.createObject("FreePaint", &root);
        fp->setActive(false);
        auto* fr = fp->addComponent<MeshRenderer>();
        MaterialPtr fm = Material::create("Shader Graphs/HairNew_v0.3");
        fm->setColor("_BaseHairColor", Color(0.4f, 0.25f, 0.1f));
        fr->setSharedMaterial(fm);
        auto* fpp = fp->addComponent<Paintable>();
        // One sheet over the same area as the six strands: 6 times 0.08 is 0.48, from x -0.24. It
        // has a single 8 x 8 texture, so its total is 56 hair texels and not the strands' 336.
        fpp->origin = {-0.24f, 0, 0};
        fpp->axisU = {0.48f, 0, 0};
        fpp->axisV = {0, -0.4f, 0};
        fp->addComponent<PaintableTexture>();
        fp->addComponent<ColorCounter>();
        h->freePaint = fp;
        for (GameObject** o : {&h->outlineTop, &h->outlineBot, &h->outlineFull, &h->outlineTopStraight,
                               &h->outlineBotStraight, &h->outlineFullStraight}) {
            *o = e.createObject("Outline", &root);
            (*o)->setActive(false);
        }
        // These must agree with the opaque texels of hairTexture, since group totals are made from
        // them: two whole strands are 4 halves, 4 times 28 or 112.
        for (int i = 0; i < HairData::kStrands; ++i) {
            h->topStrandCntr[static_cast<std::size_t>(i)] = kHalfTexels;
            h->bottomStrandCntr[static_cast<std::size_t>(i)] = kHalfTexels;
            h->topStrandStraightCntr[static_cast<std::size_t>(i)] = kHalfTexels;
            h->bottomStrandStraightCntr[static_cast<std::size_t>(i)] = kHalfTexels;
        }
    }

    void build() {
        // Tests write isFreePainting through InputManager::mInstance, so an instance has to be in
        // the scene before they run.
        engine.createObject("Input")->addComponent<InputManager>();
        GameObject* phases = engine.createObject("Phases");
        control = phases->addComponent<PlayPhasesControl>();
        control->hairHolder = engine.createObject("HairHolder");

        // Two rows, one opaque in each mask: row 0 for the top and row 1 for the bottom. Stretched
        // over 8 rows of hair that is 4 rows each, which is where the 28 texels of a half come
        // from.
        topMask.allocate(1, 2, {0, 0, 0, 0});
        topMask.setTexel(0, 0, {0, 0, 0, 255});
        bottomMask.allocate(1, 2, {0, 0, 0, 0});
        bottomMask.setTexel(0, 1, {0, 0, 0, 255});

        GameObject* stepObject = engine.createObject("coloring_step");
        step = stepObject->addComponent<ColoringStep>();
        step->mPlayPhasesControl = control;
        brush = engine.createObject("Brush", stepObject);
        step->paint = brush->addComponent<SpherePaintTool>();
        // One hand for each strand, inactive at first, so a test can tell which one a lift brought
        // out.
        for (int i = 0; i < 6; ++i) {
            GameObject* hand = engine.createObject("Hand" + std::to_string(i), stepObject);
            hand->addComponent<Animator>();
            hand->setActive(false);
            step->pullHands.push_back(hand);
        }
        step->paintTray = engine.createObject("PaintTray", stepObject);
        step->paintTray->addComponent<Animator>();
        step->progressBar = engine.createObject("ProgressBar", stepObject)->addComponent<Image>();
        step->topMask = &topMask;
        step->bottomMask = &bottomMask;
        step->type1_colliders = engine.createObject("Type1Colliders", stepObject);
        step->type2_colliders = engine.createObject("Type2Colliders", stepObject);
        step->brushTip = engine.createObject("BrushTip", stepObject);
        step->brushTip->addComponent<MeshRenderer>()->setSharedMaterial(Material::create("tip"));
        step->tutorial = engine.createObject("Tutorial", stepObject);
        for (int i = 0; i < 3; ++i) step->endMessages.push_back(engine.createObject("Message", stepObject));
        step->nextBtn = engine.createObject("Next", stepObject);
        step->nextBtn->setActive(false);

        panel = engine.createObject("panel_coloring");
        // Off before the screen component is added, so that its opening work waits until a test
        // has set the customer and the hair and activates the panel. Tests of the step alone leave
        // it off.
        panel->setActive(false);
        ui = panel->addComponent<ColoringUi>();
        // Step and screen call each other, so the link is set in both directions.
        ui->coloringStep = step;
        step->coloringUi = ui;
        ui->endMessagesParent = engine.createObject("EndMessages", panel);
        ui->customerRequestPanel = engine.createObject("Request", panel);
        ui->panelColoringTypes = engine.createObject("Types", panel);
        ui->panelColoringTypes->setActive(false);
        ui->customerRequestPanel->setActive(false);
        ui->btn_next = engine.createObject("btn_next", panel);
        ui->objFreePaint = engine.createObject("FreePaint", panel);
        ui->objFreePaintRv = engine.createObject("FreePaintRv", panel);
        ui->style_selectionPanel = engine.createObject("StylePanel", panel);
        ui->color_selectionPanel = engine.createObject("ColorPanel", panel);
        ui->color_selectionPanel->addComponent<Animator>();
        // The inner calls run first, so each parent exists before its child: panel, scroll,
        // Viewport, Content. The swatches are created under Content.
        ui->styleContent = engine.createObject("Content", engine.createObject("Viewport", engine.createObject("StyleScroll", ui->style_selectionPanel)));
        ui->colorContent = engine.createObject("Content", engine.createObject("Viewport", engine.createObject("ColorScroll", ui->color_selectionPanel)));
        ui->pf_style = &Resources::addTemplate("Test/StyleSwatch", [](GameObject& root) { swatch(root, false); });
        ui->pf_color = &Resources::addTemplate("Test/ColorSwatch", [](GameObject& root) { swatch(root, true); });
        mPaths.push_back("Test/StyleSwatch");
        mPaths.push_back("Test/ColorSwatch");
    }

    // Children by position as the screen expects: 0 highlight holder, 1 "id", 2 "img", 3 and 4
    // the lock, 5 the advertisement button, 6 the unlock-day label, then "color", "txt_name"
    // and "bg_notSelected".
    static void swatch(GameObject& root, bool colour) {
        // The creation order below is the child order, and both the screen and the tests use these
        // positions. Insert new children only at the end, or child(5) and child(6) will mean
        // something else.
        Engine& e = root.engine();
        root.addComponent<Button>();
        if (colour) root.addComponent<ColorMarker>();
        GameObject* holder = e.createObject("selected", &root);
        e.createObject("highlight", holder)->setActive(false);
        e.createObject("id", &root)->addComponent<Text>();
        e.createObject("img", &root)->addComponent<Image>();
        e.createObject("lock1", &root)->setActive(false);
        e.createObject("lock2", &root)->setActive(false);
        GameObject* ad = e.createObject("rv", &root);
        ad->addComponent<Button>();
        // Hidden at first, as are the locks and the day label, so a visible one shows that the
        // screen decided to turn it on.
        ad->setActive(false);
        GameObject* day = e.createObject("day", &root);
        e.createObject("label", day)->addComponent<Text>();
        day->setActive(false);
        e.createObject("color", &root)->addComponent<Image>();
        e.createObject("txt_name", &root)->addComponent<Text>();
        GameObject* bg = e.createObject("bg_notSelected", &root);
        e.createObject("mark", bg);
    }
};

} // namespace tressel::testing
