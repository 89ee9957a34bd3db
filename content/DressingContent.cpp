/*
 * Builds the three dressing steps of a visit: accessory, hair extension and hair props.
 * registerDressingResources must run first, since the builders load its sprites and templates by
 * path. Each builder takes the step object and panel from its state, adds the step component and
 * its hidden items to the one, and adds the screen with its buttons to the other. A press goes to
 * the screen or the step, and an offer passes along the text of its "id" child to say which item
 * it stands for.
 */
#include "DressingContent.h"

#include "CustomerContent.h"
#include "ServicesContent.h"
#include "Shapes.h"
#include "phases/AccessoriesState.h"
#include "phases/HairExtensionState.h"
#include "phases/HairPropsState.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "steps/AccessoryMove.h"
#include "steps/AccessoryStep.h"
#include "steps/AccessoryUi.h"
#include "steps/HairExtensionStep.h"
#include "steps/HairExtensionUi.h"
#include "steps/HairPropsStep.h"
#include "steps/HairPropsUi.h"

#include <string>

namespace tressel {

namespace {

// The picture of an offer whose item is a surprise until it is taken.
constexpr const char* kMysteryOffer = "Prefab/UI/MysteryOffer";

// Used both to register the prop pictures and to build the props, so each prop has a picture. The
// customer figure has its own count, kProps in CustomerContent.cpp, which should stay equal to
// this.
constexpr int kPropCount = 8;

GameObject* make(Engine& e, const std::string& name, GameObject* parent, bool shown = true) {
    GameObject* o = e.createObject(name, parent);
    o->setActive(shown);
    return o;
}

// A button with an "id" text and an "img" image, as the offers and choice rows use.
Button* choiceButton(Engine& e, const std::string& name, GameObject* parent, Rect rect) {
    GameObject* o = make(e, name, parent);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    // Left empty here. Whoever fills the offer writes the item into it, and idOf reads it back on
    // a press.
    make(e, "id", o)->addComponent<Text>();
    auto* img = make(e, "img", o)->addComponent<Image>();
    img->rect = rect;
    return b;
}

Button* plainButton(Engine& e, const std::string& name, GameObject* parent, Rect rect) {
    auto* b = make(e, name, parent)->addComponent<Button>();
    b->rect = rect;
    return b;
}

// The handler is kept by the button, while target is whatever the handler calls into, often an
// object on another branch of the scene. Pass the object whose method f calls, or the check guards
// the wrong one.
template <class F>
void onPress(Button* b, Component* target, F&& f) {
    // The target may go before the button: the press then does nothing.
    b->listen(b->onClick, [t = Ref<Component>(target), f = std::forward<F>(f)] {
        if (t) f();
    });
}

// Gives an empty string when the button has no "id" child or that child has no Text. Handlers call
// it at the press and not while building, so a button can be given another item later.
std::string idOf(Button* b) {
    GameObject* o = b->gameObject()->find("id");
    auto* t = o ? o->getComponent<Text>() : nullptr;
    return t ? t->text : std::string();
}

std::vector<GameObject*> messages(Engine& e, GameObject* parent) {
    std::vector<GameObject*> out;
    for (const char* m : {"Awesome", "Beautiful", "Perfect"}) out.push_back(make(e, m, parent, false));
    return out;
}

// Body of the row templates. The root itself is the button, and its image lets taps through to it.
void rowButton(GameObject& root, Rect rect) {
    Engine& e = root.engine();
    auto* b = root.addComponent<Button>();
    b->rect = rect;
    make(e, "id", &root)->addComponent<Text>();
    make(e, "img", &root)->addComponent<Image>()->raycastTarget = false;
}

} // namespace

void registerDressingResources() {
    // Pictures are stored under the enum's own names, so renaming an Accessory or HairExtension
    // value changes the path that loads must use.
    for (int i = 0; i < EnumCount<Accessory>; ++i) {
        const std::string name(EnumName(static_cast<Accessory>(i)));
        Resources::addSprite("Prefab/Accessory/Normal/" + name, name);
    }
    for (int i = 0; i < EnumCount<HairExtension>; ++i) {
        const std::string name(EnumName(static_cast<HairExtension>(i)));
        Resources::addSprite("Prefab/HairExtensions/" + name, name);
    }
    for (int n = 1; n <= kPropCount; ++n) Resources::addSprite("Prefab/NewAccessory/" + std::to_string(n), std::to_string(n));
    Resources::addSprite(kMysteryOffer, "mystery");
    Resources::addTemplate("Prefab/UI/AccessoryButton", [](GameObject& root) { rowButton(root, {40, 200, 100, 100}); });
    Resources::addTemplate("Prefab/UI/ExtensionButton", [](GameObject& root) { rowButton(root, {60, 600, 120, 120}); });
}

void buildAccessoryStep(AccessoriesState& state, PlayPhasesControl& control, const ServicesObjects& services) {
    Engine& e = state.gameObject()->engine();
    GameObject* stepObject = state.accessory_step;
    GameObject* panel = state.panel_accessories;
    auto* step = stepObject->addComponent<AccessoryStep>();
    step->mPlayPhasesControl = &control;
    step->hapticsManager = services.hapticsManager;
    step->audioClip = Resources::load<AudioClip>(clips::kPlacement);
    step->accessoryHolder = make(e, "AccessoryHolder", stepObject);
    step->tutorialHand = make(e, "TutorialHand", stepObject, false);
    step->endMessages = messages(e, panel);
    // The customer stands where the step stands: the accessory flies to where she will wear it,
    // in the step camera's view.
    GameObject* head = make(e, "CustomerHead", stepObject);
    head->setLocalPosition(kAccessorySeat);
    // Each accessory gets a start marker, a target marker and a hidden object. The holder receives
    // one child for each enum value in enum order, so child index and enum value agree.
    for (int i = 0; i < EnumCount<Accessory>; ++i) {
        const std::string name(EnumName(static_cast<Accessory>(i)));
        GameObject* start = make(e, name + "_start", stepObject);
        start->setLocalPosition({0, -1.0f, 0});
        GameObject* target = make(e, name + "_target", head);
        // It hangs on the target, so the effect appears where the accessory lands.
        make(e, "ArrivalEffect", target, false);
        GameObject* a = make(e, name, step->accessoryHolder, false);
        // The start marker and the holder share a parent and the holder is not moved, so the same
        // local position puts the accessory exactly on its marker.
        a->setLocalPosition(start->localPosition());
        addShape(*a, {0.1f, 0.08f, 0.02f}, {0.93f, 0.35f, 0.55f, 1}, name + "Mat");
        auto* move = a->addComponent<AccessoryMove>();
        move->startPos = start;
        move->targetPos = target;
        move->accessoryStep = step;
    }

    auto* ui = panel->addComponent<AccessoryUi>();
    ui->accessoryStep = step;
    ui->pf = Resources::load<Template>("Prefab/UI/AccessoryButton");
    ui->accessory_selectionPanel = make(e, "accessory_selectionPanel", panel);
    GameObject* scroll = make(e, "Scroll", ui->accessory_selectionPanel);
    scroll->addComponent<ScrollRect>()->raycastTarget = false;
    ui->accessoryContent = make(e, "Content", scroll);
    Button* next = plainButton(e, "btn_next", panel, {390, 400, 300, 120});
    // The screen handles the press, while the step keeps the button's object to show it when the
    // time comes. It starts hidden.
    onPress(next, ui, [ui] { ui->NextButtonClick(); });
    step->nextBtn = next->gameObject();
    next->gameObject()->setActive(false);
}

void buildHairExtensionStep(HairExtensionState& state, PlayPhasesControl& control, const ServicesObjects& services) {
    Engine& e = state.gameObject()->engine();
    GameObject* stepObject = state.extension_step;
    GameObject* panel = state.panel_extension;
    auto* step = stepObject->addComponent<HairExtensionStep>();
    step->mPlayPhasesControl = &control;
    step->hapticsManager = services.hapticsManager;
    step->audioClip = Resources::load<AudioClip>(clips::kPlacement);
    step->extensionHolder = make(e, "ExtensionHolder", stepObject);
    for (int i = 0; i < EnumCount<HairExtension>; ++i) {
        GameObject* x = make(e, std::string(EnumName(static_cast<HairExtension>(i))), step->extensionHolder, false);
        // The customer figure wears its extension at z -0.01, so this one lies 0.01 nearer the
        // camera, with the same size and height.
        x->setLocalPosition({0, -0.18f, -0.02f});
        x->addComponent<MeshRenderer>()->meshSize = {0.5f, 0.22f, 0.02f};
    }
    step->particleEffect = make(e, "Sparkle", stepObject, false);
    step->magicalHands = make(e, "MagicalHands", stepObject, false);
    // The hands stand at x -0.3 and 0.3 and are 0.1 wide, so their inner edges lie at 0.25, right
    // at the sides of the 0.5 wide extension.
    for (float side : {-1.0f, 1.0f})
        shapeChild(*step->magicalHands, side < 0 ? "Left" : "Right", {0.3f * side, -0.1f, -0.1f}, {0.1f, 0.15f, 0.04f},
                   {0.80f, 0.60f, 0.95f, 1});
    step->endMessages = messages(e, stepObject);

    auto* ui = panel->addComponent<HairExtensionUi>();
    ui->_hairExtensionStep = step;
    ui->mPlayPhasesControl = &control;
    ui->pf = Resources::load<Template>("Prefab/UI/ExtensionButton");
    // Both panels start hidden. The four offers and the skip button go on panel_normal, the
    // scrolling list on panel_vip.
    ui->panel_normal = make(e, "panel_normal", panel, false);
    ui->panel_vip = make(e, "panel_vip", panel, false);
    GameObject* scroll = make(e, "Scroll", ui->panel_vip);
    scroll->addComponent<ScrollRect>()->raycastTarget = false;
    ui->extensionContent = make(e, "Content", scroll);
    // The offers stand at x 90, 330, 570 and 810, each 200 wide with gaps of 40. The first two
    // show their item and open it directly; the last two are surprises and go through another
    // method.
    for (int i = 0; i < 4; ++i) {
        Button* b = choiceButton(e, "btn_option" + std::to_string(i), ui->panel_normal,
                                 {90.0f + 240.0f * static_cast<float>(i), 700, 200, 200});
        b->gameObject()->find("img")->getComponent<Image>()->raycastTarget = false;
        // The handler captures its own button, which holds the handler, so the pointer lasts as
        // long as it is needed.
        if (i < 2)
            onPress(b, ui, [ui, b] { ui->OpenOption(idOf(b)); });
        else {
            // Its item stays a surprise: the picture is a wrapped present, never the item's.
            b->gameObject()->find("img")->getComponent<Image>()->sprite = Resources::load<Sprite>(kMysteryOffer);
            onPress(b, ui, [ui, b] { ui->OpenSurprise(idOf(b)); });
        }
        // The index matches the position on screen: 0 and 1 are the open offers, 2 and 3 the
        // surprises.
        ui->btn_options[static_cast<std::size_t>(i)] = b;
    }
    Button* skip = plainButton(e, "btn_skip", ui->panel_normal, {390, 300, 300, 120});
    onPress(skip, ui, [ui] { ui->SkipExtension(); });
    ui->btn_skip = skip->gameObject();
}

void buildHairPropsStep(HairPropsState& state, PlayPhasesControl& control, const ServicesObjects& services) {
    Engine& e = state.gameObject()->engine();
    GameObject* stepObject = state.props_step;
    GameObject* panel = state.panel_props;
    auto* step = stepObject->addComponent<HairPropsStep>();
    step->mPlayPhasesControl = &control;
    step->hapticsManager = services.hapticsManager;
    step->audioClip = Resources::load<AudioClip>(clips::kPlacement);
    step->panelHairProps = panel;
    // This head stays at the step's origin, unlike the one in buildAccessoryStep, so each prop
    // carries its full offset itself.
    GameObject* head = make(e, "CustomerHead", stepObject);
    for (int n = 1; n <= kPropCount; ++n) {
        GameObject* prop = make(e, "Prop" + std::to_string(n), head, false);
        // The same place as the figure's own props in CustomerContent.cpp, so the prop does not
        // jump when the figure's takes over. Change both together.
        prop->setLocalPosition({0, 0.36f, -0.05f});
        addShape(*prop, {0.18f, 0.1f, 0.02f}, {0.98f, 0.78f, 0.25f, 1}, prop->name() + "Mat");
        step->hairProps.push_back(prop);
        // Filled in step with hairProps: index n - 1 is the object and the picture of prop n in
        // both lists.
        step->sprite_props.push_back(Resources::load<Sprite>("Prefab/NewAccessory/" + std::to_string(n)));
    }
    step->particleEffect = make(e, "Sparkle", stepObject, false);
    step->endMessages = messages(e, stepObject);
    step->img_props = make(e, "img_props", panel)->addComponent<Image>();
    step->img_props->raycastTarget = false;
    step->raysBlue = make(e, "RaysBlue", panel);
    step->raysPurple = make(e, "RaysPurple", panel);

    auto* ui = panel->addComponent<HairPropsUi>();
    // Two offers of 300 at x 190 and 590, with a gap of 100, centred on x 540.
    for (int i = 0; i < 2; ++i) {
        Button* b = choiceButton(e, "btn_option" + std::to_string(i), panel, {190.0f + 400.0f * static_cast<float>(i), 700, 300, 300});
        Image* img = b->gameObject()->find("img")->getComponent<Image>();
        img->raycastTarget = false;
        img->sprite = Resources::load<Sprite>(kMysteryOffer); // which prop it gives stays a surprise
        // Here the step itself handles the press, so the step is the target that is checked.
        // HairExtensionUi handles its own offers instead.
        onPress(b, step, [step, b] { step->OpenSurprise(idOf(b)); });
        ui->btn_options[static_cast<std::size_t>(i)] = b;
    }
    Button* skip = plainButton(e, "btn_skip", panel, {390, 300, 300, 120});
    onPress(skip, step, [step] { step->Skip(); });
    ui->btn_skip = skip->gameObject();
}

} // namespace tressel
