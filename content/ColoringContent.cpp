/*
 * Builds the colouring part of the main scene in code: hair surfaces that can take paint, the
 * choice screen with its swatches, and the step with its hands, tray, brush and colliders. Small
 * helpers make hidden or shown children, and buildColoring hangs them under the panel, step and
 * tool objects that the ColoringState already holds, then stores pointers between them. ColoringUi
 * and ColoringStep point at each other; taps enter through ColoringUi, while the tray's animation
 * events reach the step and the brush tool through the controller on the tray. Animator
 * controllers and mask textures are function statics, because the components keep their addresses.
 */
#include "ColoringContent.h"

#include "ServicesContent.h"
#include "Shapes.h"
#include "colouring/ApronHandler.h"
#include "colouring/Brush.h"
#include "colouring/BrushTipView.h"
#include "colouring/ColoringStep.h"
#include "colouring/ColoringUi.h"
#include "colouring/GloveHandler.h"
#include "colouring/MoveTool.h"
#include "colouring/PaintTrayAnimatorController.h"
#include "progression/CatalogueEnums.h"
#include "phases/ColoringState.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GridLayout.h"
#include "platform/Painting.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"

#include <string>
#include <vector>

namespace tressel {

namespace {

using Cond = AnimatorController::Condition;

// Both boxes of a collider set go on this layer, so a ray that looks for hair has to include it.
constexpr int kHairLayer = 8;

// Makes an object under parent and sets its active flag at once. Many parts start hidden and wait
// for the screen or step to show them.
GameObject* child(GameObject& parent, const std::string& name, bool shown = true) {
    GameObject* o = parent.engine().createObject(name, &parent);
    o->setActive(shown);
    return o;
}

// The press handlers given to this below capture ui as a plain pointer. That holds because ui sits
// on the panel these buttons hang under; a handler for an object with a shorter life would need a
// guarded reference.
template <class F>
Button* button(GameObject& parent, const char* name, Rect rect, F&& onPress, bool shown = true) {
    GameObject* o = child(parent, name, shown);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    b->listen(b->onClick, std::forward<F>(onPress));
    return b;
}

// Pictures let taps through, so one lying over a swatch, such as its lock, does not take the press
// from the button beneath.
Image* picture(GameObject& parent, const char* name, Rect rect, bool shown = true) {
    auto* img = child(parent, name, shown)->addComponent<Image>();
    img->rect = rect;
    img->raycastTarget = false;
    return img;
}

Text* label(GameObject& parent, const char* name, Rect rect) {
    auto* t = child(parent, name)->addComponent<Text>();
    t->rect = rect;
    // As large as its box takes: translations run longer than the English.
    t->resizeTextForBestFit = true;
    return t;
}

// One two-state controller for each parameter name, built on first request and then shared. The
// returned reference stays good while more names are added, since a std::map does not move its
// elements; Animators hold its address, so a container that moves them would break this.
const AnimatorController& boolAnimations(const char* parameter) {
    static std::map<std::string, AnimatorController> made;
    auto [it, fresh] = made.try_emplace(parameter);
    // Only a new entry gets its states; running toggle again on a shared controller would add them
    // a second time.
    if (fresh)
        it->second.toggle("off", 1.0f, "on", 0.5f, true, parameter);
    return it->second;
}

// The colour panel slides its swatches down off the screen while the strands are painted and
// is back at once for the next colour, so what the player taps always sits where it is drawn.
constexpr float kPanelSlideSeconds = 0.35f;
// Far enough to clear the swatch lists, whose top is at 700: 700 - 1000 puts it at -300.
constexpr float kPanelSlideDistance = 1000.0f;

// The "in" state has a key of its own at 0, so going back writes 0 to the slide and the swatches
// return in one step. Without that key nothing would undo the 1 left by "out".
const AnimatorController& colourPanelAnimations() {
    static const AnimatorController c = [] {
        using Curve = AnimationClip::Curve;
        // The curve's name must match the one PanelSlide::onAnimatedFloat accepts, or the value is
        // ignored.
        const auto slide = [](std::vector<AnimationClip::Key> keys) {
            return Curve{"", Curve::Property::Float, "slide", std::move(keys)};
        };
        AnimatorController a;
        a.state("in", 1.0f, true, {}, {slide({{0, 0}})})
            .state("out", kPanelSlideSeconds, false, {}, {slide({{0, 0}, {kPanelSlideSeconds, 1}})})
            .transition("in", "out", {{Cond::Kind::BoolTrue, "popOut", 0}})
            .transition("out", "in", {{Cond::Kind::BoolFalse, "popOut", 0}});
        return a;
    }();
    return c;
}

// Moves the swatch grid by the panel animation's "slide" (0 in place, 1 off the screen).
class PanelSlide : public Component {
public:
    GridLayout* grid = nullptr;
    // The grid's resting corner, copied once when the panel is built. Positions are worked out
    // from it and not from the current corner, so repeated slides do not add up.
    Vec2 home{};

    bool onAnimatedFloat(const std::string& property, float value) override {
        // False tells the caller that this component did not take the value, either because it
        // belongs to another property or because no grid is set.
        if (property != "slide" || !grid) return false;
        // With home.y at 700, a value of 0.5 gives 200 and a value of 1 gives -300.
        grid->topLeft = {home.x, home.y - kPanelSlideDistance * value};
        return true;
    }
};

// The tray comes in with the brush (handing it over, as free painting needs) unless a colour is
// already waiting, and dips the brush for each colour: halfway the tip takes the colour, at the
// end the brush is the player's again.
const AnimatorController& trayAnimations() {
    // The last event of "comeIn" and of "dip" lies exactly at the clip's length, 0.5 and 0.8.
    // Shortening a clip without moving its event would put the event past the end, and the brush
    // might not be handed over.
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("comeIn", 0.5f, false, {{0.5f, "OnDipAnimationDone"}})
            .state("idle", 1.0f, true)
            .state("dip", 0.8f, false, {{0.4f, "OnBrushColorApplied"}, {0.8f, "OnDipAnimationDone"}})
            .transition("", "dip", {{Cond::Kind::Trigger, "colorChange", 0}})
            .transition("comeIn", "idle", {}, true)
            .transition("dip", "idle", {}, true);
        return a;
    }();
    return c;
}

// A mask of one column and two rows, clear except for one opaque white texel. Row 0 counts as the
// top half.
Texture halfMask(const char* name, bool top) {
    Texture t;
    t.name = name;
    t.allocate(1, 2, {0, 0, 0, 0});
    t.setTexel(0, top ? 0 : 1, {255, 255, 255, 255});
    return t;
}

// A swatch: the children the screen finds by name and by position (0 the highlight holder,
// 3 and 4 the lock, 5 the advertisement button over the whole swatch, 6 the unlock day).
void swatch(GameObject& root, bool colour) {
    // Children count in order of creation: selected 0, id 1, img 2, lock 3, lockIcon 4, btn_rv 5,
    // unlockDay 6. Put new children after unlockDay, or the lookups by position land on the wrong
    // object.
    const Rect cell{0, 0, 120, 120};
    auto* own = root.addComponent<Button>();
    own->rect = cell;
    if (colour) root.addComponent<ColorMarker>();
    GameObject* holder = child(root, "selected");
    // The holder stays active and its picture is hidden, so the highlight is switched on the inner
    // object. The bg_notSelected holder below is made the same way.
    picture(*holder, "highlight", cell, false);
    label(root, "id", {0, 0, 40, 30});
    picture(root, "img", cell);
    picture(root, "lock", cell, false);
    picture(root, "lockIcon", {40, 40, 40, 40}, false);
    // It has the same rectangle as the swatch's own button, so it starts hidden to leave ordinary
    // taps to that one.
    auto* ad = child(root, "btn_rv", false)->addComponent<Button>();
    ad->rect = cell;
    GameObject* day = child(root, "unlockDay", false);
    label(*day, "txt_day", {0, 0, 120, 30});
    picture(root, "color", {10, 10, 100, 100});
    label(root, "txt_name", {0, 90, 120, 30});
    GameObject* bg = child(root, "bg_notSelected");
    picture(*bg, "mark", cell, false);
}

// Nests a scroll object, "Viewport" and "Content", and returns the content, which carries the grid
// and is where swatches belong. Six columns take 6 * 120 + 5 * 12 = 780, so from x 150 they end at
// 930; eight take 1044, from 18 to 1062. Both lists are centred on x 540, so a change to cell,
// spacing or column count needs a new left edge.
GameObject* swatchList(GameObject& panel, const char* name, Vec2 topLeft, int columns) {
    GameObject* scroll = child(panel, name);
    scroll->addComponent<ScrollRect>()->raycastTarget = false;
    GameObject* content = child(*child(*scroll, "Viewport"), "Content");
    auto* grid = content->addComponent<GridLayout>();
    grid->topLeft = topLeft;
    grid->cellSize = {120, 120};
    grid->spacing = {12, 12};
    grid->columns = columns;
    return content;
}

// A skin: its colour, round like the shape it dresses.
Texture skinTexture(const std::string& name, Color colour) {
    constexpr int kSize = 16;
    Texture t;
    t.name = name;
    t.allocate(kSize, kSize);
    const Rgba8 texel = toRgba8(colour);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Maps texel centres to -1..1 on both axes. For x = 0 this is 0.5 / 16 * 2 - 1 =
            // -0.9375. The corner texel gives 1.76 and is left as allocated, while the middle of
            // an edge gives about 0.88 and is coloured.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            if (dx * dx + dy * dy <= 1) t.setTexel(x, y, texel);
        }
    return t;
}

} // namespace

// The colour at index i is stored under number i + 1, so the order of these tables decides which
// tool gets which colour. An enum value added without a colour still compiles and gets a default
// Color; a colour too many does not compile.
void registerToolSkins() {
    // The first apron and the first glove colour are repeated in buildColoring as the starting
    // colours of the salon apron and the pulling hands. Change them together, so that the tools
    // look the same before and after skin 1 is put on.
    static const Color aprons[EnumCount<Apron>] = {{0.85f, 0.85f, 0.92f, 1}, {0.93f, 0.55f, 0.62f, 1}, {0.45f, 0.62f, 0.90f, 1},
                                                   {0.55f, 0.80f, 0.50f, 1}, {0.95f, 0.78f, 0.35f, 1}, {0.62f, 0.45f, 0.80f, 1},
                                                   {0.30f, 0.30f, 0.34f, 1}};
    static const Color gloves[EnumCount<HandGlove>] = {{0.30f, 0.75f, 0.85f, 1}, {0.90f, 0.45f, 0.55f, 1}, {0.45f, 0.80f, 0.45f, 1},
                                                       {0.95f, 0.70f, 0.30f, 1}, {0.60f, 0.45f, 0.85f, 1}, {0.25f, 0.25f, 0.28f, 1}};
    for (int i = 0; i < EnumCount<Apron>; ++i) {
        const std::string path = "Prefab/Tools/ApronTextures/" + std::to_string(i + 1);
        Resources::add<Texture>(path, skinTexture(path, aprons[i]));
    }
    for (int i = 0; i < EnumCount<HandGlove>; ++i) {
        const std::string path = "Prefab/Tools/GloveTextures/" + std::to_string(i + 1);
        Resources::add<Texture>(path, skinTexture(path, gloves[i]));
    }
}

// The surface starts at the strand's upper left corner, runs right along U and down along V, so it
// is centred on the strand's x and hangs from its root.
void makePaintableStrand(GameObject& strand) {
    auto* p = strand.addComponent<Paintable>();
    p->origin = {-kStrandWidth / 2, 0, 0};
    p->axisU = {kStrandWidth, 0, 0};
    p->axisV = {0, -kStrandLength, 0};
    // At full lift the tip rises from y -0.5 to -0.3 and leans 0.05 towards the camera. These
    // numbers have to follow the mesh's own blend shapes, or paint would land beside the hair that
    // is drawn.
    const SurfaceShape lift{0, {0, 0, -0.02f}, {}, {0, 0.2f, -0.05f}};
    // Both lifts move the surface alike and differ just in the blend shape that drives them.
    SurfaceShape one = lift, two = lift;
    one.blendShape = 1;
    two.blendShape = 2;
    p->shapes = {one, two};
    strand.addComponent<ColorCounter>();
}

// One sheet as wide as six strands, from x -0.24 to 0.24. It gets no lift shapes, so it is painted
// where it hangs.
void makePaintableFreePaint(GameObject& freePaint) {
    auto* p = freePaint.addComponent<Paintable>();
    p->origin = {-3 * kStrandWidth, 0, 0};
    p->axisU = {6 * kStrandWidth, 0, 0};
    p->axisV = {0, -kStrandLength, 0};
    freePaint.addComponent<ColorCounter>();
}

void buildColoring(ColoringState& state, PlayPhasesControl& control, const ServicesObjects& services,
                   HubUiEvents* hubEvents) {
    // The state's three objects are dereferenced unchecked, so they must be set before this is
    // called.
    GameObject& panel = *state.panel_coloring;
    GameObject& stepObject = *state.coloring_step;
    GameObject& toolObject = *state.step_coloring;
    auto* ui = panel.addComponent<ColoringUi>();
    auto* step = stepObject.addComponent<ColoringStep>();
    // The screen and the step refer to each other, so both components are made before either link
    // is set.
    ui->coloringStep = step;
    step->coloringUi = ui;
    step->mPlayPhasesControl = &control;
    step->hapticsManager = services.hapticsManager;

    // ---- the screen ----
    ui->endMessagesParent = child(panel, "EndMessages");
    // The messages are hidden one by one under an active parent, so showing a message means
    // activating its own object.
    for (const char* text : {"Perfect!", "Great!", "Amazing!"}) {
        auto* t = child(*ui->endMessagesParent, text, false)->addComponent<TextEngineText>();
        t->text = text;
        t->rect = {240, 1300, 600, 200};
        step->endMessages.push_back(t->gameObject());
    }
    ui->pf_style = &Resources::addTemplate("Prefab/UI/StyleSwatch", [](GameObject& root) { swatch(root, false); });
    ui->pf_color = &Resources::addTemplate("Prefab/UI/ColorSwatch", [](GameObject& root) { swatch(root, true); });
    ui->style_selectionPanel = child(panel, "StyleSelection", false);
    ui->styleContent = swatchList(*ui->style_selectionPanel, "StyleScroll", {150, 700}, 6);
    ui->color_selectionPanel = child(panel, "ColorSelection", false);
    // The Animator and the PanelSlide below share this object, which is how the "slide" value gets
    // from the clip to the grid.
    ui->color_selectionPanel->addComponent<Animator>()->controller = &colourPanelAnimations();
    ui->colorContent = swatchList(*ui->color_selectionPanel, "ColorScroll", {18, 700}, 8);
    {
        auto* slide = ui->color_selectionPanel->addComponent<PanelSlide>();
        // swatchList has already put a GridLayout on this content, so the lookup finds one. The
        // resting corner is read next, before an animation has moved it.
        slide->grid = ui->colorContent->getComponent<GridLayout>();
        slide->home = slide->grid->topLeft;
    }
    ui->customerRequestPanel = picture(panel, "RequestBubble", {700, 1500, 300, 200}, false)->gameObject();

    ui->panelColoringTypes = child(panel, "ColoringTypes", false);
    button(*ui->panelColoringTypes, "btn_normal", {140, 800, 360, 360}, [ui] { ui->SelectNormalPainting(); });
    // This button and the next one have the same rectangle, and just this one starts shown. Code
    // that shows one has to hide the other, or both would compete for the same tap.
    ui->objFreePaint = button(*ui->panelColoringTypes, "btn_freePaint", {580, 800, 360, 360}, [ui] {
                           ui->SelectFreePainting();
                       })->gameObject();
    ui->objFreePaintRv = button(*ui->panelColoringTypes, "btn_freePaintRv", {580, 800, 360, 360}, [ui] {
                             ui->WatchFreePaintRv();
                         }, false)->gameObject();
    // Names and fields cross here: the object "btn_done" is kept in ui->btn_next, while the object
    // "btn_next" on the next line is kept in step->nextBtn.
    ui->btn_next = button(panel, "btn_done", {340, 1650, 400, 160}, [ui] { ui->OnFreePaintDoneClick(); }, false)->gameObject();
    step->nextBtn = button(panel, "btn_next", {340, 150, 400, 160}, [ui] { ui->NextButtonClick(); }, false)->gameObject();
    step->progressBar = picture(panel, "ProgressBar", {140, 1790, 800, 40});
    step->progressBar->fillAmount = 0;
    step->tutorial = picture(panel, "Tutorial", {440, 1100, 200, 200}, false)->gameObject();

    // ---- the step: hands, tray, masks, colliders ----
    for (int i = 0; i < 6; ++i) {
        GameObject* hand = child(stepObject, "Hand" + std::to_string(i), false);
        // The hands stand 0.08 apart, one strand width, from x -0.2 to 0.2. These are the centres
        // of six strands side by side between -0.24 and 0.24.
        hand->setLocalPosition({-0.2f + 0.08f * static_cast<float>(i), -0.3f, -0.1f});
        // The six hands share one controller, but each has its own Animator and so can pull by
        // itself.
        hand->addComponent<Animator>()->controller = &boolAnimations("handPull");
        auto* r = hand->addComponent<SkinnedMeshRenderer>();
        // Each hand gets two new materials, so a change to one hand's materials does not show on
        // the others.
        r->setSharedMaterials({Material::create("Shader Graphs/Glove"), Material::create("Shader Graphs/Glove")});
        fitShape(*r, {0.07f, 0.12f, 0.04f}, {0.30f, 0.75f, 0.85f, 1});
        hand->addComponent<GloveHandler>();
        step->pullHands.push_back(hand);
    }
    // The step keeps the addresses of these textures, so they are statics that outlive this call.
    // They are built on the first call and reused.
    static const Texture top = halfMask("TopMask", true), bottom = halfMask("BottomMask", false);
    step->topMask = &top;
    step->bottomMask = &bottom;
    // The hover ray meets these just in front of the hair, lifted or not.
    auto colliders = [&](const char* name) {
        // Both sets have the same boxes and start hidden.
        GameObject* set = child(stepObject, name, false);
        GameObject* hairFront = child(*set, "HairFront");
        hairFront->setLayer(kHairLayer);
        hairFront->setPosition({0, -0.2f, 0});
        // The box spans y -0.6 to 0.2, and the forehead box starts at 0.2, so a ray moving up
        // passes from one to the other without a gap.
        hairFront->addComponent<BoxCollider>()->size = {0.8f, 0.8f, 0.02f};
        GameObject* forehead = child(*set, "Forehead");
        forehead->setLayer(kHairLayer);
        // Both boxes share a layer, so the tag is what tells the forehead from the hair. Code that
        // compares it must use exactly this spelling.
        forehead->setTag("forhead");
        forehead->setPosition({0, 0.3f, 0});
        forehead->addComponent<BoxCollider>()->size = {0.8f, 0.2f, 0.02f};
        return set;
    };
    step->type1_colliders = colliders("Type1Colliders");
    step->type2_colliders = colliders("Type2Colliders");

    // ---- the brush tool ----
    GameObject* brush = child(toolObject, "BrushTool");
    auto* tool = brush->addComponent<MoveTool>();
    // Half of six strand widths to each side, so the brush reaches both outer edges of the hair.
    // Adjust it if the number or width of the strands changes.
    tool->_horizontalBounds = {-0.24f, 0.24f};
    tool->_verticalBounds = {-0.45f, 0.05f};
    tool->hoverDistance = 0.04f;
    tool->_brushRestPos = child(toolObject, "BrushRest");
    tool->_brushRestPos->setLocalPosition({0.3f, -0.2f, -0.3f});
    tool->raycaster = child(*brush, "Raycaster");
    tool->raycaster->setLocalPosition({0, 0, -1});
    tool->raycaster->setLocalEulerAngles({0, 180, 0}); // looking along +z: its back faces the hair
    tool->brushAnim = brush->addComponent<Animator>();
    tool->brushAnim->controller = &boolAnimations("isPainting");
    tool->audioClip = Resources::load<AudioClip>(clips::kBrush);
    // The step and the NearbyPainter use this same sphere, so a change the step makes to it also
    // affects what the brush paints.
    step->paint = brush->addComponent<SpherePaintTool>();
    step->paint->radius = 0.12f;
    tool->hit_paint = brush->addComponent<NearbyPainter>();
    tool->hit_paint->tool = step->paint;
    // The visible brush is a child of its own, so it can be hidden while the tool's components on
    // the parent stay active.
    tool->paintBrush = child(*brush, "Brush", false);
    // The handle rises from the bristles, which paint where the tool is.
    shapeChild(*tool->paintBrush, "BrushHandle", {0, 0.13f, -0.02f}, {0.035f, 0.2f, 0.03f}, {0.55f, 0.38f, 0.22f, 1});
    auto* bristles = tool->paintBrush->addComponent<BrushTipView>();
    for (int i = 0; i < 3; ++i) bristles->tipTransforms.push_back(child(*tool->paintBrush, "Bristle" + std::to_string(i)));
    tool->img_filler = picture(panel, "Filler", {490, 1000, 100, 100}, false);
    tool->tutorial = step->tutorial;
    // Both forehead spheres hang on this object, the second as its child, so its active flag
    // switches the two together.
    tool->foreheadPaint = child(*brush, "ForeheadPaint", false);
    step->paintForehead1 = tool->foreheadPaint->addComponent<SpherePaintTool>();
    step->paintForehead2 = child(*tool->foreheadPaint, "Second")->addComponent<SpherePaintTool>();
    for (SpherePaintTool* t : {step->paintForehead1, step->paintForehead2}) {
        t->radius = 0.06f;
        t->gameObject()->addComponent<NearbyPainter>()->tool = t;
    }
    // Centres 0.1 apart with radii of 0.06 overlap by 0.02, so the pair paints one unbroken band
    // about 0.22 wide.
    step->paintForehead2->gameObject()->setLocalPosition({0.1f, 0, 0});

    // The tip hangs under the visible brush and so moves and hides with it.
    step->brushTip = child(*tool->paintBrush, "Tip");
    {
        auto* tip = step->brushTip->addComponent<MeshRenderer>();
        tip->meshSize = {0.06f, 0.06f, 0.02f};
        MaterialPtr m = Material::create("Shader Graphs/BrushTip");
        m->setColor("_BaseColor", {0.92f, 0.90f, 0.86f, 1}); // undipped bristles; a dip gives the colour
        tip->setSharedMaterial(std::move(m));
    }
    // This object hangs beside the brush tool and not under it, so hiding the brush does not stop
    // it. It shares the tool's rest position.
    auto* follower = child(toolObject, "BrushTipFollower")->addComponent<Brush>();
    follower->_brushRestPos = tool->_brushRestPos;
    follower->coloringStep = step;

    step->paintTray = child(stepObject, "PaintTray", false);
    step->paintTray->addComponent<Animator>()->controller = &trayAnimations();
    // It sits on the same object as the tray's Animator and needs both links, as the dip's events
    // concern the brush as well as the step.
    auto* dip = step->paintTray->addComponent<PaintTrayAnimatorController>();
    dip->moveTool = tool;
    dip->coloringStep = step;

    // ---- the salon apron ----
    // Over the customer's lap, below the hair's tips, clear of where the scissors rest.
    if (GameObject* salon = control.hairHolder ? control.hairHolder->root() : nullptr) {
        GameObject* apron = child(*salon, "Apron");
        apron->setLocalPosition({0, -0.72f, 0.02f});
        auto* r = apron->addComponent<MeshRenderer>();
        r->setSharedMaterial(Material::create("Shader Graphs/Apron"));
        fitShape(*r, {0.9f, 0.7f, 0.3f}, {0.85f, 0.85f, 0.92f, 1});
        apron->addComponent<ApronHandler>()->mHubUiEvents = hubEvents;
    }
}

} // namespace tressel
