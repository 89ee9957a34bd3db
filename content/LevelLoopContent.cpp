/*
 * Assembles the level loop, from hub screen and salon to play phases and reward screens, and links
 * the parts to each other. registerLevelLoopTemplates has to run first, since buildLevelLoop loads
 * several templates by path and stores what it gets. The build goes in dependency order: scenery
 * and hub, then the phase states with their empty step and panel objects, then the mini-games that
 * fill those, and last the reward screens and the gameplay state, which need the phase control.
 * One fade object, one coins header and one character handler are shared by several of these
 * parts.
 */
#include "LevelLoopContent.h"

#include "ColoringContent.h"
#include "CustomerContent.h"
#include "DressingContent.h"
#include "HairContent.h"
#include "RewardScreensContent.h"
#include "ServicesContent.h"
#include "TimedEventContent.h"
#include "WashingContent.h"
#include "colouring/ColoringStep.h"
#include "flow/Character.h"
#include "flow/CharacterHandler.h"
#include "flow/CustomerRequestPopup.h"
#include "flow/GameplayState.h"
#include "flow/HubState.h"
#include "flow/TurningCharacter.h"
#include "meta/HeaderUi.h"
#include "meta/HubUi.h"
#include "phases/AccessoriesState.h"
#include "phases/ColoringState.h"
#include "phases/CombingState.h"
#include "phases/HairExtensionState.h"
#include "phases/HairPropsState.h"
#include "phases/PlayPhasesControl.h"
#include "phases/PlayPhasesUi.h"
#include "phases/TrimmingState.h"
#include "phases/WashingState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "rewards/RewardPhasesControl.h"
#include "services/SelfDestroy.h"
#include "shared/HubUiEvents.h"
#include "steps/WashingStep.h"
#include "timed_event/ShortTimedEventsManager.h"

namespace tressel {

namespace {

using Cond = AnimatorController::Condition;

// A null parent leaves the object at the top of the scene, as for the scenery; screens and panels
// go under the canvas.
GameObject* make(Engine& e, const char* name, GameObject* parent, bool shown = true) {
    GameObject* o = e.createObject(name, parent);
    o->setActive(shown);
    return o;
}

// The guard watches target alone, so target has to be the object onPress uses: each caller passes
// the same component its callback captures.
template <class F>
Button* button(Engine& e, const char* name, GameObject* parent, Rect rect, Component* target, F&& onPress) {
    GameObject* o = e.createObject(name, parent);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    // The target may go before the button: the press then does nothing.
    b->listen(b->onClick, [t = Ref<Component>(target), f = std::forward<F>(onPress)] {
        if (t) f();
    });
    return b;
}

const AnimatorController& customerAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        // Each event time equals the length of its state, so CharacterMovedIn marks the end of the
        // walk in at 2 seconds and CharacterMovedOut the end of the walk out at 1.5. walkIn passes
        // to sit without a condition, sit waits for the walkOut flag, and nothing leads out of
        // walkOut.
        a.state("walkIn", 2.0f, false, {{2.0f, "CharacterMovedIn"}})
            .state("sit", 1.0f, true)
            .state("walkOut", 1.5f, false, {{1.5f, "CharacterMovedOut"}})
            .transition("walkIn", "sit", {}, true)
            .transition("sit", "walkOut", {{Cond::Kind::BoolTrue, "walkOut", 0}});
        return a;
    }();
    return c;
}

const AnimatorController& turningAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        // The trigger starts a 2-second turn that goes back to stand without a further signal, so
        // the same figure can be turned again.
        a.state("stand", 1.0f, true)
            .state("turn", 2.0f)
            .transition("", "turn", {{Cond::Kind::Trigger, "turn", 0}})
            .transition("turn", "stand", {}, true);
        return a;
    }();
    return c;
}

const AnimatorController& fadeAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        // DeActivate comes at 0.5, the full length of the only state. The fade object carries a
        // SelfDestroy next to this animator.
        a.state("fade", 0.5f, false, {{0.5f, "DeActivate"}});
        return a;
    }();
    return c;
}

// Both customer templates get the same controller, so the walkOut flag works the same for a VIP as
// for anyone else.
void customer(GameObject& root, bool vip) {
    buildCustomerFigure(root, vip);
    root.addComponent<Animator>()->controller = &customerAnimations();
}

} // namespace

void registerLevelLoopTemplates() {
    registerHairContent();
    registerToolSkins();
    registerTimedEventTemplates();
    registerWashingContent();
    registerDressingResources();
    registerCustomerResources();
    // The template callbacks here capture nothing: they receive the new object as root and reach
    // the engine through it.
    Resources::addTemplate("Prefab/Character/Customer", [](GameObject& root) { customer(root, false); });
    Resources::addTemplate("Prefab/Character/VipCustomer", [](GameObject& root) { customer(root, true); });
    Resources::addTemplate("Prefab/Character/TurningCustomer", [](GameObject& root) {
        buildTurningFigure(root);
        root.addComponent<Animator>()->controller = &turningAnimations();
    });
    Resources::addTemplate("Prefab/UI/DayHand", [](GameObject& root) { make(root.engine(), "Done", &root, false); });
    // The path ends in the enum name, so code that loads a style or colour sprite must build the
    // path from the same name.
    for (int i = 0; i < EnumCount<HairStyle>; ++i) {
        const std::string name(EnumName(static_cast<HairStyle>(i)));
        Resources::addSprite("Prefab/Hair/_Styles/" + name, name);
    }
    for (int i = 0; i < EnumCount<HairColor>; ++i) {
        const std::string name(EnumName(static_cast<HairColor>(i)));
        Resources::addSprite("Prefab/Hair/_Colors/" + name, name);
    }
    registerRewardScreenResources();
    Resources::addTemplate("Prefab/UI/PhaseTab", [](GameObject& root) {
        Engine& e = root.engine();
        make(e, "Current", &root, false);
        make(e, "Done", &root, false);
    });
}

// flowObject must already carry a HubState and a GameplayState: they are fetched here, not added.
// The confirmation ui is also made by the caller and only passed on, to the hub state and the
// phase control.
void buildLevelLoop(Engine& e, GameObject* flowObject, GameObject* canvas, const ServicesObjects& services,
                    ConfirmationUi* confirmation) {
    CameraManager* camera = services.cameraManager;

    // ---- scenery ----
    GameObject* hubScenery = make(e, "MainHubScene", nullptr);
    GameObject* salon = make(e, "Salon", nullptr);
    GameObject* chair = make(e, "Chair", salon);
    // The holder is a child of the chair, so moving the chair carries the hair with it.
    GameObject* hairHolder = make(e, "HairHolder", chair);
    // Starts hidden. The hub state, the phase control and the gameplay state all get this one
    // object, so none of them can treat it as its own.
    GameObject* fade = make(e, "FadeIn", canvas, false);
    fade->addComponent<SelfDestroy>();
    fade->addComponent<Animator>()->controller = &fadeAnimations();
    // Sits under the canvas and not the hub screen, so hiding that screen leaves the coins in
    // view. The timed event and the reward screens are given it as well.
    GameObject* coins = make(e, "CoinsHeader", canvas);
    auto* header = coins->addComponent<HeaderUi>();
    header->mCurrencyText = make(e, "Coins", coins)->addComponent<TextEngineText>();
    header->mCurrencyText->rect = {700, 1560, 340, 100};
    header->mCurrencyText->fontSize = 64;
    header->mCurrencyText->color = {1.0f, 0.84f, 0.25f, 1};

    // The customer sits in the salon through the visit, so the spawner is not part of the hub
    // scenery (which is hidden during play).
    GameObject* spawner = make(e, "CharacterHandler", salon);
    auto* handler = spawner->addComponent<CharacterHandler>();
    handler->pf_character = Resources::load<Template>("Prefab/Character/Customer");
    handler->pf_vipCharacter = Resources::load<Template>("Prefab/Character/VipCustomer");

    // ---- the hub screen ----
    GameObject* hubScreen = make(e, "HubScreen", canvas);
    // Most buttons below call the HubUiEvents relay, which the hub state and the colouring step
    // also receive; the two VIP buttons call HubUi directly.
    auto* hubUi = hubScreen->addComponent<HubUi>();
    auto* relay = hubScreen->addComponent<HubUiEvents>();
    button(e, "TapToStart", hubScreen, {0, 0, 1080, 600}, relay, [relay] { relay->PlayClicked(); });
    Button* salonBtn = button(e, "btn_salon", hubScreen, {20, 1700, 200, 150}, relay, [relay] { relay->SalonClicked(); });
    make(e, "Badge", salonBtn->gameObject(), false);
    Button* toolsBtn = button(e, "btn_tools", hubScreen, {240, 1700, 200, 150}, relay, [relay] { relay->ToolsClicked(); });
    make(e, "Badge", toolsBtn->gameObject(), false);
    Button* collectionBtn = button(e, "btn_collection", hubScreen, {460, 1700, 200, 150}, relay,
                                   [relay] { relay->CollectionClicked(); });
    // The button is named for items, but its press goes to NailShapesClicked.
    button(e, "btn_items", hubScreen, {680, 1700, 180, 150}, relay, [relay] { relay->NailShapesClicked(); });
    button(e, "btn_settings", hubScreen, {880, 1700, 180, 150}, relay, [relay] { relay->SettingsClicked(); });
    Button* vip = button(e, "btn_rvVIP", hubScreen, {290, 700, 500, 200}, hubUi, [hubUi] { hubUi->OnVipClicked(); });
    make(e, "Icon", vip->gameObject());
    make(e, "Label", vip->gameObject());
    make(e, "BonusLabel", vip->gameObject())->addComponent<TextEngineText>();
    vip->gameObject()->setActive(false);
    Button* skip = button(e, "btn_skipVIP", hubScreen, {390, 450, 300, 120}, hubUi, [hubUi] { hubUi->OnVipSkipClicked(); });
    skip->gameObject()->setActive(false);
    hubUi->btn_rvVIP = vip;
    hubUi->btn_skipVIP = skip;
    // Found by the name given when the button was made above, so the two strings must stay the
    // same.
    hubUi->tapToStart = hubScreen->find("TapToStart");
    hubUi->tapToStart->setActive(false);
    hubUi->vipHead = make(e, "vipHead", hubScreen, false);
    hubUi->vipMessage = make(e, "vipMessage", hubScreen, false);
    hubUi->customerRequest = make(e, "customerRequest", hubScreen, false);
    {
        auto* bubble = hubUi->customerRequest->addComponent<CustomerRequestPopup>();
        bubble->img_style = make(e, "img_style", hubUi->customerRequest)->addComponent<Image>();
        bubble->img_color = make(e, "img_color", hubUi->customerRequest)->addComponent<Image>();
        bubble->img_style->raycastTarget = bubble->img_color->raycastTarget = false;
        bubble->defaultStyle = Resources::load<Sprite>("Prefab/UI/DefaultStyle");
    }
    hubUi->contentDayProgress = make(e, "contentDayProgress", hubScreen, false);
    hubUi->progress = make(e, "progress", hubScreen, false);
    auto label = [&](const char* name, GameObject* parent) {
        return make(e, name, parent)->addComponent<TextEngineText>();
    };
    hubUi->mDayText = label("DayText", hubScreen);
    hubUi->mDayText->rect = {40, 1560, 620, 100};
    hubUi->mDayText->fontSize = 72;
    hubUi->mCurrentLevelText = label("CurrentLevelText", hubScreen);
    hubUi->mCurrentLevelText->rect = {40, 1470, 620, 80};
    hubUi->mCurrentLevelText->fontSize = 48;
    // The item name, percentage, filler and both pictures are children of progress, which starts
    // hidden, so they appear and vanish with it.
    hubUi->mUnlockItemName = label("UnlockItemName", hubUi->progress);
    hubUi->mUnlockItemName->rect = {300, 1180, 680, 80};
    hubUi->mUnlockItemName->fontSize = 48;
    hubUi->mUnlockProgressPercentage = label("UnlockPercentage", hubUi->progress);
    hubUi->mUnlockProgressPercentage->rect = {300, 1100, 680, 70};
    hubUi->mUnlockProgressPercentage->fontSize = 44;
    hubUi->mUnlockProgress_filler = make(e, "Filler", hubUi->progress)->addComponent<Image>();
    hubUi->mUnlockProgress_filler->rect = {300, 1060, 680, 30};
    hubUi->mUnlockProgress_filler->color = {0.35f, 0.75f, 0.45f, 1};
    hubUi->img_nextNailToUnlock = make(e, "NextStyle", hubUi->progress)->addComponent<Image>();
    hubUi->img_nextNailToUnlock->rect = {100, 1060, 180, 180};
    hubUi->img_nextTinToUnlock = make(e, "NextColor", hubUi->progress)->addComponent<Image>();
    // Uses the same rectangle as the picture before it: the two cover each other, so they are not
    // meant to be read side by side.
    hubUi->img_nextTinToUnlock->rect = {100, 1060, 180, 180};
    for (Image* img : {hubUi->mUnlockProgress_filler, hubUi->img_nextNailToUnlock, hubUi->img_nextTinToUnlock})
        img->raycastTarget = false;
    hubUi->pf_dayHand = Resources::load<Template>("Prefab/UI/DayHand");
    hubUi->btn_salon = salonBtn->gameObject();
    hubUi->btn_tools = toolsBtn->gameObject();
    hubUi->btn_collection = collectionBtn->gameObject();
    hubUi->characterHandler = handler;

    auto* hub = flowObject->getComponent<HubState>();
    hub->mHubUi = hubScreen;
    hub->mHubUiEvents = relay;
    hub->mainHubScene = hubScenery;
    hub->coinsObj = coins;
    hub->fadeIn = fade;
    hub->btn_salon = salonBtn->gameObject();
    hub->btn_tools = toolsBtn->gameObject();
    hub->characterHandler = handler;
    hub->mConfirmationUi = confirmation;
    hub->cameraManager = camera;
    // Without a blend controller, mainCamera keeps the default HubState gave it.
    if (services.blendController) hub->mainCamera = services.blendController->gameObject();

    // ---- the play screen and the steps ----
    GameObject* playScreen = make(e, "PlayScreen", canvas, false);
    auto* tabs = playScreen->addComponent<PlayPhasesUi>();
    tabs->pf_step = Resources::load<Template>("Prefab/UI/PhaseTab");
    tabs->content_step = make(e, "content_step", playScreen);

    // Each phase is split in two: step objects in the scene and a panel on the canvas. These two
    // parents stay active; the children below them start hidden and can be switched one by one.
    GameObject* steps = make(e, "Steps", nullptr);
    GameObject* panels = make(e, "Panels", canvas);
    // Built before the phase control exists, so its playPhasesControl pointer is filled in further
    // down.
    ShortTimedEventsManager* timedEvent = buildTimedEvent(e, canvas, coins);
    GameObject* phasesObject = make(e, "PlayPhases", nullptr);
    auto* trimming = phasesObject->addComponent<TrimmingState>();
    auto* coloring = phasesObject->addComponent<ColoringState>();
    auto* washing = phasesObject->addComponent<WashingState>();
    auto* combing = phasesObject->addComponent<CombingState>();
    auto* accessories = phasesObject->addComponent<AccessoriesState>();
    auto* extension = phasesObject->addComponent<HairExtensionState>();
    auto* props = phasesObject->addComponent<HairPropsState>();
    auto* control = phasesObject->addComponent<PlayPhasesControl>();
    // The list type is spelled out because the seven pointers have different types; naming the
    // base class converts each one.
    for (PhaseState* s : std::initializer_list<PhaseState*>{trimming, coloring, washing, combing, accessories, extension, props})
        s->cameraManager = camera;

    // The step and panel objects must be stored in the states before the build calls below, which
    // take only the state and find their objects through it.
    trimming->trimming_step = make(e, "trimming_step", steps, false);
    trimming->panel_trimming = make(e, "panel_trimming", panels, false);
    {
        // The trimming panel's strip along the bottom of the screen, beneath its controls.
        auto* strip = trimming->panel_trimming->addComponent<Image>();
        // The image is on the panel itself, so the strip shows and hides with it, and it lets
        // presses through to what lies beneath.
        strip->rect = {0, 0, 1080, 360};
        strip->color = {0.42f, 0.62f, 0.86f, 1};
        strip->raycastTarget = false;
    }
    // Two objects with nearly the same name: coloring_step is where the ColoringStep component is
    // looked up below, while step_coloring is a separate object. Washing and combing have the same
    // kind of pair.
    coloring->coloring_step = make(e, "coloring_step", steps, false);
    coloring->panel_coloring = make(e, "panel_coloring", panels, false);
    coloring->step_coloring = make(e, "step_coloring", steps, false);
    washing->washing_step = make(e, "washing_step", steps, false);
    washing->panel_washing = make(e, "panel_washing", panels, false);
    washing->step_washing = make(e, "step_washing", steps, false);
    combing->combing_step = make(e, "combing_step", steps, false);
    combing->panel_combing = make(e, "panel_combing", panels, false);
    combing->step_combing = make(e, "step_combing", steps, false);
    accessories->accessory_step = make(e, "accessory_step", steps, false);
    accessories->panel_accessories = make(e, "panel_accessories", panels, false);
    extension->extension_step = make(e, "extension_step", steps, false);
    extension->panel_extension = make(e, "panel_extension", panels, false);
    props->props_step = make(e, "props_step", steps, false);
    props->panel_props = make(e, "panel_props", panels, false);
    // Before the steps: colouring puts the salon's apron beside the hair holder.
    control->hairHolder = hairHolder;
    buildTrimming(*trimming, *control, services);
    buildColoring(*coloring, *control, services, relay);
    // Has to follow buildColoring, since the ColoringStep passed here is looked up on an object
    // that call fills.
    buildWashing(*washing, *control, coloring->coloring_step->getComponent<ColoringStep>(), services);
    buildCombing(*combing, *control, services);
    buildAccessoryStep(*accessories, *control, services);
    buildHairExtensionStep(*extension, *control, services);
    buildHairPropsStep(*props, *control, services);

    control->mirror_hair_patch = make(e, "MirrorHairPatch", salon)->addComponent<Image>();
    control->mirror_hair_patch->raycastTarget = false;
    // The pointer is copied once, so a washingStep set after this line wouldn't reach the control.
    control->_washingStep = washing->washingStep;
    control->mGameplayUi = playScreen;
    control->mPlayPhasesUi = tabs;
    control->mConfirmationUi = confirmation;
    control->mChair = chair;
    // mSalon receives the hub scenery, not the Salon object. The chair, the hair holder and the
    // customer spawner are under Salon, so hiding mSalon leaves them in view.
    control->mSalon = hubScenery;
    control->fadeIn = fade;
    control->cameraManager = camera;
    timedEvent->playPhasesControl = control;

    // ---- the reward screens ----
    auto* rewards = buildRewardScreens(e, canvas, salon, coins, control, camera)->getComponent<RewardPhasesControl>();

    // ---- the gameplay state ----
    auto* gameplay = flowObject->getComponent<GameplayState>();
    // GameplayState is linked last because it needs both the phase control and the rewards
    // control, and the latter is built from the former.
    gameplay->mPlayPhasesControl = control;
    gameplay->mRewardPhasesControl = rewards;
    gameplay->fadeIn = fade;
}

} // namespace tressel
