/*
 * Puts together the screens that follow a visit, in code alone, from plain objects, shared
 * animation tables and lambdas. registerRewardScreenResources has to run first, since the builders
 * look up templates and clips by path as they go. buildRewardScreens then makes one object holding
 * the phase states and their controller, plus a hidden root per screen, and passes state and root
 * to a builder that adds the screen's component and fills its fields. Presses flow back through
 * the buttons, either to the screen's own component or straight to RewardPhasesControl to leave
 * the phase. The scoring and tip jar screens share one coin target in the header.
 */
#include "RewardScreensContent.h"

#include "ServicesContent.h"
#include "phases/PlayPhasesControl.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/ParticleSystem.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "rewards/CelebrationUi.h"
#include "rewards/FreePaintingUnlock.h"
#include "rewards/ItemUnlockUi.h"
#include "rewards/PlayableVideoAd.h"
#include "rewards/PresentAnimator.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/RewardStates.h"
#include "rewards/ScoringUi.h"
#include "rewards/TipJarUi.h"
#include "rewards/ToolsUnlockUi.h"
#include "services/CameraManager.h"
#include "shared/IsAdAvailable.h"

#include <string>

namespace tressel {

namespace {

using Cond = AnimatorController::Condition;

// These paths are the keys under which registerRewardScreenResources files each template and clip
// and the builders load them again, so both sides must go through the same constant.
constexpr const char* kCoinTemplate = "Prefab/UI/Coin";
constexpr const char* kPresentCoinsTemplate = "Prefab/UI/PresentCoins";
constexpr const char* kProgressClip = "Audio/UnlockProgress";
constexpr const char* kPresentClip = "Audio/PresentOpen";
constexpr const char* kSparklesTemplate = "Prefab/FX/PresentSparkles";
constexpr const char* kBurstTemplate = "Prefab/FX/PresentBurst";

// A null parent is allowed: the phase object is made that way and so hangs under nothing. The
// active flag is set before the caller adds components.
GameObject* make(Engine& e, const char* name, GameObject* parent, bool shown = true) {
    GameObject* o = e.createObject(name, parent);
    o->setActive(shown);
    return o;
}

// Hands the same object back so that making and placing fit in one expression. The position is
// local to the parent, with z held at 0.
GameObject* at(GameObject* o, float x, float y) {
    o->setLocalPosition({x, y, 0});
    return o;
}

TextEngineText* text(Engine& e, const char* name, GameObject* parent, std::string value = {}) {
    auto* t = make(e, name, parent)->addComponent<TextEngineText>();
    t->text = std::move(value);
    return t;
}

// Pictures never take the pointer, so one lying over a button does not block its press.
Image* image(Engine& e, const char* name, GameObject* parent, bool shown = true) {
    auto* i = make(e, name, parent, shown)->addComponent<Image>();
    i->raycastTarget = false;
    return i;
}

// The rectangle goes to the Button alone and no caption is made; callers that want one add a text
// child. The target is what the press depends on, usually the object the lambda calls, and it is
// held as a Ref so its removal can be noticed.
template <class F>
GameObject* button(Engine& e, const char* name, GameObject* parent, Rect rect, Component* target, F&& onPress,
                   bool shown = true) {
    GameObject* o = make(e, name, parent, shown);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    // The target may go before the button: the press then does nothing.
    b->listen(b->onClick, [t = Ref<Component>(target), f = std::forward<F>(onPress)] {
        // Just the target is checked here. Anything else the lambda captured has to live at least
        // as long as the button or the target.
        if (t) f();
    });
    return o;
}

using Curve = AnimationClip::Curve;
using Property = Curve::Property;

// Animators keep the address of this table, so it is a function static: built on the first call,
// shared by both coin panels and never rebuilt. No transition leads into coin_bounce, so whoever
// pays coins must start it by name; it then falls back to still.
const AnimatorController& coinPanelAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        // Grows to 1.3 times at a quarter of a second and is back to 1 at half a second, exactly
        // the length of the state. X and Y use the same keys, so the panel keeps its proportions.
        const std::vector<AnimationClip::Key> bounce{{0, 1}, {0.25f, 1.3f}, {0.5f, 1}};
        a.state("still", 1.0f, true)
            .state("coin_bounce", 0.5f, false, {},
                   {Curve{"", Property::ScaleX, "", bounce}, Curve{"", Property::ScaleY, "", bounce}})
            .transition("coin_bounce", "still", {}, true);
        return a;
    }();
    return c;
}

// A watch control shakes for attention until told to stop.
const AnimatorController& watchButtonAnimations() {
    // The swing of 8 degrees each way is over by 0.3 of a one-second loop, which leaves a rest
    // between shakes. Setting stopShake leads to still, and no transition leads back to shake.
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("shake", 1.0f, true, {}, {Curve{"", Property::RotationZ, "", {{0, 0}, {0.1f, 8}, {0.2f, -8}, {0.3f, 0}}}})
            .state("still", 1.0f, true)
            .transition("shake", "still", {{Cond::Kind::BoolTrue, "stopShake", 0}});
        return a;
    }();
    return c;
}

// The multiplier bar's pointer runs to and fro across every zone, once each way in two seconds.
const AnimatorController& barAnimations() {
    // The curve finds its object by the child name "pointer", so multiplierBar must use that very
    // name. It covers 700 units in one second, from -350 to 350, and ends where it began so that
    // the loop does not jump.
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("move", 2.0f, true, {}, {Curve{"pointer", Property::PositionX, "", {{0, -350}, {1, 350}, {2, -350}}}});
        return a;
    }();
    return c;
}

// Neither state has a transition, so blinking starts and stops only when a state is played by
// name.
const AnimatorController& labelAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("still", 1.0f, true).state("blink", 0.5f, true);
        return a;
    }();
    return c;
}

const AnimatorController& winningAnimations() {
    // Goes one way: once show_winning is true the text moves to shown, and nothing here returns it
    // to hidden.
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("hidden", 1.0f, true)
            .state("shown", 0.5f)
            .transition("hidden", "shown", {{Cond::Kind::BoolTrue, "show_winning", 0}});
        return a;
    }();
    return c;
}

// The box's states after the animation names; the open and close clips end in their events.
const AnimatorController& presentAnimations() {
    // There are no transitions, so each state is entered by name. The event times equal the state
    // lengths, 1.0 for Open and 0.8 for Close; if a length changes, its event time must change
    // with it, or the event no longer marks the end.
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("Idle", 1.0f, true)
            .state("Breath", 2.0f, true)
            .state("Jump", 0.6f, true)
            .state("Open", 1.0f, false, {{1.0f, "IsOpened"}})
            .state("Explode", 1.0f)
            .state("Close", 0.8f, false, {{0.8f, "IsClosed"}});
        return a;
    }();
    return c;
}

// A watch control with its readiness check and shaking animation.
template <class F>
GameObject* watchButton(Engine& e, const char* name, GameObject* parent, Rect rect, Component* target, F&& onPress) {
    // Built hidden, so the screen decides when the offer appears.
    GameObject* o = button(e, name, parent, rect, target, std::forward<F>(onPress), false);
    // The shake curve has an empty path and turns the animated object itself, so the Animator must
    // sit on the button and not on a parent.
    o->addComponent<Animator>()->controller = &watchButtonAnimations();
    text(e, "Label", o, "Watch");
    return o;
}

// The regular and VIP panels each get a bar of their own. They look alike and differ only in which
// scoring method the claim button calls, fixed by vip when the bar is built.
PlayableVideoAd* multiplierBar(Engine& e, const char* name, GameObject* parent, ScoringUi* scoring, bool vip) {
    GameObject* o = make(e, name, parent);
    auto* bar = o->addComponent<PlayableVideoAd>();
    // Must keep this name: the curve in barAnimations looks the child up by it.
    bar->pointer = make(e, "pointer", o);
    bar->barAnimator = o->addComponent<Animator>();
    bar->barAnimator->controller = &barAnimations();
    // Rises to 5X at index 3 and falls again. The loop runs over multiplierTexts, so that array
    // may not hold more than these six entries, and the order here has to match the zones from the
    // pointer's first end to its last.
    static const char* const kLabels[] = {"2X", "3X", "4X", "5X", "4X", "3X"};
    for (std::size_t i = 0; i < bar->multiplierTexts.size(); ++i) {
        auto* t = text(e, "zone", o, kLabels[i]);
        // Each zone has an Animator of its own, so one label can blink while the others stay
        // still.
        t->gameObject()->addComponent<Animator>()->controller = &labelAnimations();
        bar->multiplierTexts[i] = t->gameObject();
    }
    bar->txt_multiplier = text(e, "txt_multiplier", o, "CLAIM 5X");
    bar->btn_watchAd = button(e, "btn_watchAd", o, {190, 420, 700, 160}, scoring, [scoring, vip] {
        if (vip)
            scoring->WatchVipAd();
        else
            scoring->WatchAd();
    });
    bar->btn_watchAd->addComponent<IsAdAvailable>();
    return bar;
}

// The state receives the root object while the component stays on it, so the two reach each other
// through the scene. The regular panel is built shown and the VIP panel hidden, both filled in
// full so that either can be used without further building.
void buildScoring(Engine& e, ScoringState* state, GameObject* root, GameObject* coinTarget, PlayPhasesControl* phases,
                  RewardPhasesControl* rewards) {
    auto* ui = root->addComponent<ScoringUi>();
    state->mScoringUi = root;
    ui->_playPhasesControl = phases;
    ui->_rewardPhasesControl = rewards;
    ui->vibration = root->addComponent<HapticFeedback>();
    ui->aud_coins = Resources::load<AudioClip>(clips::kCoins);
    ui->audio_stars = Resources::load<AudioClip>(clips::kStars);
    // The progress sound has its own source and loops, since the clip is registered at half a
    // second and may have to cover a longer fill. The coin and star sounds are kept as bare clips.
    ui->audio_progress = root->addComponent<AudioSource>();
    ui->audio_progress->clip = Resources::load<AudioClip>(kProgressClip);
    ui->audio_progress->loop = true;

    // The unlock progress belongs to regular levels: it goes with their panel.
    ui->normalPanel = make(e, "normalPanel", root);
    ui->progress = make(e, "progress", ui->normalPanel);
    ui->progressBar = image(e, "progressBar", ui->progress);
    ui->progressBar->fillAmount = 0;
    ui->txt_percentage = text(e, "txt_percentage", ui->progress);
    ui->txt_itemName = text(e, "txt_itemName", ui->progress);
    ui->img_style = image(e, "img_style", ui->progress);
    ui->img_color = image(e, "img_color", ui->progress);
    // Slots stand 200 apart from 340, so the first three are at 340, 540 and 740. The slot holds
    // the place and stays active, while the star inside starts hidden and can move or scale about
    // the slot's own origin.
    for (std::size_t i = 0; i < ui->stars.size(); ++i) {
        GameObject* slot = at(make(e, "starSlot", ui->normalPanel), 340.0f + 200.0f * static_cast<float>(i), 1300);
        ui->stars[i] = make(e, "star", slot, false);
    }
    // Takes up the same rectangle as the multiplier bar's button and starts hidden, so only one of
    // the two should be up at a time.
    ui->btn_watchAd = watchButton(e, "btn_watchAd", ui->normalPanel, {190, 420, 700, 160}, ui, [ui] { ui->WatchAd(); });
    ui->btn_watchAd->addComponent<IsAdAvailable>();
    ui->playableAdBtn_normal = multiplierBar(e, "playableAdBtn_normal", ui->normalPanel, ui, false);

    ui->vipPanel = make(e, "vipPanel", root, false);
    ui->vipBonusIcon = make(e, "vipBonusIcon", root, false);
    // Hidden in its own right as well as by its panel: showing vipPanel alone does not bring it
    // up.
    ui->btn_VipWatchAd = watchButton(e, "btn_VipWatchAd", ui->vipPanel, {190, 420, 700, 160}, ui, [ui] { ui->WatchVipAd(); });
    ui->btn_VipWatchAd->addComponent<IsAdAvailable>();
    ui->playableAdBtn_vip = multiplierBar(e, "playableAdBtn_vip", ui->vipPanel, ui, true);

    ui->coin_panel = make(e, "coin_panel", root, false);
    ui->coin_panel->addComponent<Animator>()->controller = &coinPanelAnimations();
    ui->txt_coins = text(e, "txt_coins", ui->coin_panel);
    ui->instaLikes = text(e, "instaLikes", root);
    ui->pf_coin = Resources::load<Template>(kCoinTemplate);
    // Coins set out from here and fly to coinTarget. The target sits in the coins header, outside
    // this screen, and is shared with the tip jar.
    ui->coinsSpawnPos = at(make(e, "coinsSpawnPos", root), 540, 900);
    ui->coinTargetPosition = coinTarget;
    // Skipping leaves through the phase-complete interstitial.
    ui->btn_skip = button(e, "btn_skip", root, {340, 150, 400, 160}, rewards, [rewards] { rewards->_OnPhaseCompleteNew(); },
                          false);
}

// rewardView may be null, in which case the present box goes to a fixed place. The present's
// component and the jar's component end up sharing the same two buttons.
void buildTipJar(Engine& e, TipJarState* state, GameObject* root, GameObject* coinTarget, RewardPhasesControl* rewards,
                 const GameObject* rewardView) {
    auto* ui = root->addComponent<TipJarUi>();
    state->mTipJarUi = root;
    ui->_rewardPhasesControl = rewards;
    ui->vibration = root->addComponent<HapticFeedback>();
    ui->aud_coins = Resources::load<AudioClip>(clips::kCoins);
    ui->rays1 = make(e, "rays1", root);
    ui->rays2 = make(e, "rays2", root);
    ui->txt_dayNumber = text(e, "txt_dayNumber", root);
    ui->coin_panel = make(e, "coin_panel", root, false);
    ui->coin_panel->addComponent<Animator>()->controller = &coinPanelAnimations();
    ui->txt_coins = text(e, "txt_coins", ui->coin_panel);
    ui->pf_coin = Resources::load<Template>(kCoinTemplate);
    ui->coinsSpawnPos = at(make(e, "coinsSpawnPos", root), 540, 1000);
    ui->coinTargetPosition = coinTarget;

    // The jar's offer is a present box: opening it shows the watch control when an advertisement
    // is ready, and the two controls are the jar's own.
    // The box stands in the salon a metre in front of the view the rewards are seen from, where
    // the pointer over its lid reaches its collider.
    GameObject* box = make(e, "PresentBox", root);
    // With cam_insta at (0, 0, -1.6) looking straight ahead and its rig at the origin, one metre
    // in front is (0, 0, -0.6), the very spot used when there is no view.
    box->setLocalPosition(rewardView ? rewardView->transformPoint({0, 0, 1}) : Vec3{0, 0, -0.6f});
    box->addComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
    auto* present = box->addComponent<PresentAnimator>();
    box->addComponent<Animator>()->controller = &presentAnimations();
    box->addComponent<AudioSource>()->clip = Resources::load<AudioClip>(kPresentClip);
    // A second way to open the box, from a screen rectangle that does not depend on the camera or
    // the collider.
    button(e, "tapArea", box, {290, 800, 500, 450}, present, [present] { present->open(); });
    present->EnableClick = true;
    present->EnableMouseOver = true;
    // Each of these names needs a state in presentAnimations: Breath while waiting, Jump under the
    // pointer, Open once clicked.
    present->IdleAnim = AnimNames::Breath;
    present->MouseOverAnim = AnimNames::Jump;
    present->ClickedAnim = AnimNames::Open;
    present->ContainedItems = {Resources::load<Template>(kPresentCoinsTemplate)};
    present->IdleFX = {Resources::load<Template>(kSparklesTemplate)};
    present->IsIdleFXLoop = true;
    present->MouseOverFX = {Resources::load<Template>(kSparklesTemplate)};
    present->IsMouseOverFXLoop = true;
    present->ClickedFX = {Resources::load<Template>(kBurstTemplate)};
    // Holds the burst back so that it goes off partway through the one-second Open state and not
    // at the press itself.
    present->ClickedFXDelay = 0.3f;
    present->temp_coin = 150; // the tips the jar has just paid
    // Both captions hang under the screen's root and not under the box, which is placed in the
    // salon rather than on the canvas.
    present->txt_tapToOpen = text(e, "txt_tapToOpen", root, "Tap to open")->gameObject();
    GameObject* winning = text(e, "txt_winning", root)->gameObject();
    winning->addComponent<Animator>()->controller = &winningAnimations();
    present->txt_winning = winning;

    // The press is guarded by ui alone. That is enough for present too, since its box hangs under
    // the same root and is removed along with the screen.
    ui->btn_watchAd = watchButton(e, "btn_watchAd", root, {190, 420, 700, 160}, ui, [ui, present] {
        ui->WatchAd();
        present->WatchAd();
    });
    ui->btn_skip = button(e, "btn_skip", root, {340, 150, 400, 160}, rewards, [rewards, present] {
        present->Skip();
        rewards->ShowPostLevelInterstitial();
    }, false);
    text(e, "Label", ui->btn_skip, "Close");
    // The same objects, not copies: a show or hide by either component is seen by the other.
    present->btn_watchAd = ui->btn_watchAd;
    present->btn_skip = ui->btn_skip;
}

// The component is given no phase controller; the continue button calls it directly, and it is
// visible from the start.
void buildItemUnlock(Engine& e, ItemUnlockState* state, GameObject* root, RewardPhasesControl* rewards) {
    auto* ui = root->addComponent<ItemUnlockUi>();
    state->mItemUnlockUi = root;
    ui->vibration = root->addComponent<HapticFeedback>();
    ui->audioClip = Resources::load<AudioClip>(clips::kItemUnlock);
    ui->txt_msg = text(e, "txt_msg", root);
    ui->ray1 = make(e, "ray1", root);
    ui->ray2 = make(e, "ray2", root);
    // The style is an empty holder with its picture in a child named "img", whereas the colour
    // object is the picture itself. Both start hidden so that the screen can show the one that was
    // unlocked.
    ui->img_hairStyle = make(e, "img_hairStyle", root, false);
    image(e, "img", ui->img_hairStyle);
    ui->img_hairColor = image(e, "img_hairColor", root, false)->gameObject();
    ui->txt_unlockedItem = text(e, "txt_unlockedItem", root);
    button(e, "btn_continue", root, {340, 150, 400, 160}, rewards, [rewards] { rewards->_OnPhaseComplete(); });
}

void buildToolUnlock(Engine& e, ToolUnlockState* state, GameObject* root, RewardPhasesControl* rewards) {
    auto* ui = root->addComponent<ToolsUnlockUi>();
    state->mToolUnlockUi = root;
    ui->_rewardPhasesControl = rewards;
    ui->vibration = root->addComponent<HapticFeedback>();
    ui->audioClip = Resources::load<AudioClip>(clips::kToolUnlock);
    ui->raysBlue = make(e, "raysBlue", root);
    ui->raysPurple = make(e, "raysPurple", root);
    ui->img_gloves = make(e, "img_gloves", root, false);
    image(e, "img", ui->img_gloves);
    ui->img_apron = image(e, "img_apron", root, false)->gameObject();
    image(e, "img", ui->img_apron);
    ui->txt_unlockedTool = text(e, "txt_unlockedTool", root);
    // Made with button and not watchButton because it has to be visible at once, with a different
    // caption; the shake table is the same one.
    ui->btn_watchAd = button(e, "btn_watchAd", root, {190, 420, 700, 160}, ui, [ui] { ui->WatchAd(); });
    ui->btn_watchAd->addComponent<Animator>()->controller = &watchButtonAnimations();
    text(e, "Label", ui->btn_watchAd, "Claim");
    // Hidden the first time only: the screen shows it after a delay and never hides it again.
    ui->btn_skip = button(e, "btn_skip", root, {340, 150, 400, 160}, rewards, [rewards] { rewards->_OnPhaseComplete(); },
                          false);
}

} // namespace

// Templates are stored as functions that fill a given root, so the values below apply to each copy
// made from them. Nothing is built on the spot.
void registerRewardScreenResources() {
    Resources::addTemplate(kCoinTemplate, [](GameObject& root) { root.addComponent<Image>()->raycastTarget = false; });
    Resources::addTemplate(kPresentCoinsTemplate, [](GameObject& root) {
        GameObject* coin = root.engine().createObject("coin", &root);
        coin->addComponent<Image>()->raycastTarget = false;
    });
    // Eight particles a second living one second keeps about 8 alive, well under the cap of 16.
    // The emitter measures 0.6 a side, like the present box's collider, so the sparkles surround
    // the box.
    Resources::addTemplate(kSparklesTemplate, [](GameObject& root) {
        auto* ps = root.addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 8;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 0.3f;
        ps->maxParticles = 16;
        ps->shape = ParticleSystem::EmitShape::Sphere;
        ps->shapeScale = {0.6f, 0.6f, 0.6f};
    });
    // Emits for 0.2 seconds at 150 a second, about 30 particles and below the cap of 40. The last
    // of them fades 0.8 seconds later, so a burst is over after about one second.
    Resources::addTemplate(kBurstTemplate, [](GameObject& root) {
        auto* ps = root.addComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->duration = 0.2f;
        ps->rateOverTime = 150;
        ps->startLifetime = 0.8f;
        ps->startSpeed = 1.5f;
        ps->maxParticles = 40;
        ps->shape = ParticleSystem::EmitShape::Sphere;
    });
    // Paths end in the enumerator's name, so renaming one also moves its picture. The loop counts
    // up from zero and relies on the values having no gaps.
    for (int i = 0; i < EnumCount<HandGlove>; ++i) {
        const std::string name(EnumName(static_cast<HandGlove>(i)));
        Resources::addSprite("Prefab/Tools/HandGloveIcons/" + name, name);
    }
    for (int i = 0; i < EnumCount<Apron>; ++i) {
        const std::string name(EnumName(static_cast<Apron>(i)));
        Resources::addSprite("Prefab/Tools/ApronIcons/" + name, name);
    }
    // The folder is spelt differently from the type; lookups have to use the folder's spelling.
    for (int i = 0; i < EnumCount<Sprinker>; ++i) {
        const std::string name(EnumName(static_cast<Sprinker>(i)));
        Resources::addSprite("Prefab/Tools/SprinklerIcons/" + name, name);
    }
    // A clip already registered is left alone, so audio sources that hold it stay valid when the
    // scene is built again.
    if (!Resources::exists(kProgressClip)) Audio::addClip(kProgressClip, "UnlockProgress", 0.5f);
    if (!Resources::exists(kPresentClip)) Audio::addClip(kPresentClip, "PresentOpen", 1.0f);
}

// The views of the camera rig must exist before this call, since the tip jar places its box from
// one of them; a null camera is accepted there. The states sit on an object apart from the canvas,
// so they stay active while the screens they show are hidden.
GameObject* buildRewardScreens(Engine& e, GameObject* canvas, GameObject* salon, GameObject* coinsHeader,
                               PlayPhasesControl* playPhases, CameraManager* camera) {
    GameObject* rewardsObject = make(e, "RewardPhases", nullptr);
    auto* celebration = rewardsObject->addComponent<CelebrationState>();
    auto* scoring = rewardsObject->addComponent<ScoringState>();
    auto* itemUnlock = rewardsObject->addComponent<ItemUnlockState>();
    auto* toolUnlock = rewardsObject->addComponent<ToolUnlockState>();
    auto* freePaint = rewardsObject->addComponent<FreePaintUnlockState>();
    auto* tipJar = rewardsObject->addComponent<TipJarState>();
    auto* rewards = rewardsObject->addComponent<RewardPhasesControl>();

    GameObject* rewardScreen = make(e, "RewardScreen", canvas);
    rewards->mRewardUi = rewardScreen;
    rewards->audio_levelComplete = Resources::load<AudioClip>(clips::kLevelComplete);
    // Screens start hidden, so that each one starts over only when its phase shows it.
    auto screen = [&](const char* name) { return make(e, name, rewardScreen, false); };
    // Where the coins fly: the counter in the coins header.
    GameObject* coinTarget = at(make(e, "CoinIcon", coinsHeader), 900, 1800);

    GameObject* celebrationRoot = screen("CelebrationUi");
    auto* celebrationUi = celebrationRoot->addComponent<CelebrationUi>();
    celebrationUi->_rewardPhasesControl = rewards;
    celebrationUi->btn_next =
        button(e, "btn_next", celebrationRoot, {340, 150, 400, 160}, celebrationUi, [celebrationUi] { celebrationUi->NextStep(); });
    celebration->mCelebrationUi = celebrationRoot;

    buildScoring(e, scoring, screen("ScoringUi"), coinTarget, playPhases, rewards);
    buildItemUnlock(e, itemUnlock, screen("ItemUnlockUi"), rewards);
    buildToolUnlock(e, toolUnlock, screen("ToolsUnlockUi"), rewards);

    GameObject* freePaintRoot = screen("FreePaintingUnlock");
    auto* freePaintUi = freePaintRoot->addComponent<FreePaintingUnlock>();
    freePaintUi->_rewardPhasesControl = rewards;
    freePaintUi->raysBlue = make(e, "raysBlue", freePaintRoot);
    freePaintUi->raysPurple = make(e, "raysPurple", freePaintRoot);
    button(e, "btn_claim", freePaintRoot, {340, 150, 400, 160}, freePaintUi, [freePaintUi] { freePaintUi->Claim(); });
    freePaint->mUnlockUi = freePaintRoot;

    // Passes the view itself and not the camera manager, so the jar depends on nothing but a place
    // and a direction.
    buildTipJar(e, tipJar, screen("TipJarUi"), coinTarget, rewards, camera ? camera->cam_insta : nullptr);

    celebration->coinsObj = coinsHeader;
    celebration->cameraManager = camera;
    // This path is not among those registered above, so other content has to register it before
    // the screens are built.
    celebration->pf_characterTurning = Resources::load<Template>("Prefab/Character/TurningCustomer");
    // The turning customer belongs to the salon's space and not to the canvas, like the confetti
    // that goes with it.
    celebration->characterParent = make(e, "CharacterParent", salon);
    // Confetti over the customer, playing whenever the celebration shows it.
    celebration->particleEffect = at(make(e, "CelebrationParticles", salon, false), 0, 2.4f);
    // At 30 a second and a life of 2 seconds about 60 pieces are in the air, under the cap of 80.
    // The box is wide and nearly flat, so they start as a sheet and gravity draws them down.
    if (auto* confetti = celebration->particleEffect->addComponent<ParticleSystem>()) {
        confetti->rateOverTime = 30;
        confetti->startLifetime = 2.0f;
        confetti->startSpeed = 0.5f;
        confetti->gravityModifier = 0.2f;
        confetti->maxParticles = 80;
        confetti->shape = ParticleSystem::EmitShape::Box;
        confetti->shapeScale = {2, 0.1f, 1};
    }
    // Hangs on the canvas itself and not inside the scoring screen, so hiding that screen does not
    // hide the flash.
    scoring->cameraFlash = make(e, "CameraFlash", canvas, false);
    return rewardsObject;
}

} // namespace tressel
