#include "WashingContent.h"

#include "ServicesContent.h"
#include "Shapes.h"
#include "colouring/ColoringStep.h"
#include "hair/HairData.h"
#include "phases/CombingState.h"
#include "phases/PlayPhasesControl.h"
#include "phases/WashingState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GradualFade.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "progression/Progress.h"
#include "steps/CombingHand.h"
#include "steps/CombingStep.h"
#include "steps/CombingUi.h"
#include "steps/ShampooHandler.h"
#include "steps/ShowerHandle.h"
#include "steps/WashingAnimationEvenHandler.h"
#include "steps/WashingHands.h"
#include "steps/WashingStep.h"
#include "steps/WashingUi.h"

#include <cmath>
#include <string>

namespace tressel {

namespace {

using Cond = AnimatorController::Condition;

constexpr const char* kWashingFolder = "Prefab/Hair/WashingHair/";
constexpr const char* kMaskFolder = "Prefab/Hair/Masks/";
constexpr const char* kCuts[] = {"SC", "UC", "VC"};
constexpr const char* kMasks[] = {"ombre", "sombre", "ballayge", "halfNhalf", "global", "oneTwo", "bottomMask",
                                  "text_messyHair", "text_straightHair"};

// Where the washing hair sits: just in front of the customer's own hair, at the origin the
// cameras frame, so it covers her hair while she is washed. The foam patches, the massage path,
// the shower and the iron lie in front of it (towards the cameras, -z).
constexpr Vec3 kHairAt{0, 0, -0.03f};
// How far in front of the hair the hands rub and the foam lies.
constexpr float kFront = -0.15f;
// The size of the shower handle's travel in the world against its own bounds' units.
constexpr float kShowerReach = 0.25f;
// The iron glides a little further in front than the hands rub.
constexpr float kIronFront = -0.2f;

GameObject* child(GameObject& parent, const std::string& name, bool shown = true) {
    GameObject* o = parent.engine().createObject(name, &parent);
    o->setActive(shown);
    return o;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

Texture flat(const std::string& name, Color c) {
    Texture t;
    t.name = name;
    t.allocate(8, 8, {channel(c.r), channel(c.g), channel(c.b), 255});
    return t;
}

// A mask: white where the second colour shows, in a pattern of its own per name.
Texture mask(const std::string& name, int kind) {
    Texture t;
    t.name = name;
    t.allocate(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool on = kind % 3 == 0 ? y >= 8 : kind % 3 == 1 ? (x / 4) % 2 == 0 : x >= 8;
            const std::uint8_t v = on ? 255 : 0;
            t.setTexel(x, y, {v, v, v, 255});
        }
    return t;
}

MaterialPtr hairMaterial(const char* shader, const std::string& name) {
    MaterialPtr m = Material::create(shader);
    m->setName(name);
    m->setFloat("_Opacity", 1);
    return m;
}

// Foam patches over the hair, where the massage path runs.
void foamPatches(GameObject& root) {
    const Vec3 at[] = {{0.15f, 0.2f, kFront}, {-0.15f, 0.12f, kFront}, {0.1f, 0.02f, kFront}};
    for (int i = 0; i < 3; ++i) {
        GameObject* p = child(root, "Foam" + std::to_string(i));
        p->setLocalPosition(at[i]);
        MaterialPtr m = Material::create("Shader Graphs/Foam");
        m->setColor("_BaseColor", {0.97f, 0.98f, 1.0f, 1});
        m->setFloat("_FoamOp", 0);
        m->setFloat("_FlowTime", -3);
        m->setInt("_FlowBool", 0);
        auto* r = p->addComponent<MeshRenderer>();
        r->meshSize = {0.2f, 0.15f, 0.1f};
        r->setSharedMaterial(std::move(m));
        p->addComponent<BoxCollider>()->size = {0.2f, 0.15f, 0.1f};
        p->addComponent<ShampooHandler>();
    }
}

// Six strands, each with its own skinned renderer, then the foam patches.
void washingModel(GameObject& root) {
    for (int i = 0; i < HairData::kStrands; ++i) {
        GameObject* s = child(root, "Strand" + std::to_string(i));
        s->setLocalPosition({-0.2f + 0.08f * static_cast<float>(i), 0, 0});
        auto* r = s->addComponent<SkinnedMeshRenderer>();
        r->meshSize = {0.08f, 0.5f, 0.02f};
        r->setSharedMaterial(hairMaterial(WashingStep::kAlphaClipShader, "WashingStrand" + std::to_string(i)));
    }
    foamPatches(root);
}

void freePaintingModel(GameObject& root, bool withFoam) {
    auto* r = root.addComponent<MeshRenderer>();
    r->meshSize = {0.5f, 0.5f, 0.05f};
    r->setSharedMaterial(hairMaterial(WashingStep::kAlphaClipShader, root.name() + "Mat"));
    if (withFoam) foamPatches(root);
    else root.addComponent<GradualFade>();
}

// ---- animations ----

const AnimatorController& handsAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("enter", 1.0f, false, {{1.0f, "OnHandsIn"}})
            .state("idle", 1.0f, true)
            .transition("enter", "idle", {}, true);
        return a;
    }();
    return c;
}

const AnimatorController& fingerAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.toggle("still", 1.0f, "massage", 0.4f, true, "massage");
        return a;
    }();
    return c;
}

const AnimatorController& tutorialAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.toggle("loop", 1.0f, "fadeOut", 0.3f, false, "fadeOut");
        return a;
    }();
    return c;
}

const AnimatorController& ironAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.toggle("idle", 1.0f, "press", 0.5f, true, "press")
            .state("moveOut", 1.0f, false)
            .transition("", "moveOut", {{Cond::Kind::Trigger, "moveOut", 0}});
        return a;
    }();
    return c;
}

// ---- panel pieces ----

template <class F>
Button* button(GameObject& parent, const char* name, Rect rect, F&& onPress) {
    GameObject* o = child(parent, name);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    b->listen(b->onClick, std::forward<F>(onPress));
    return b;
}

Image* bar(GameObject& panel, const char* name) {
    GameObject* holder = child(panel, name);
    auto* img = child(*holder, "Fill")->addComponent<Image>();
    img->rect = {140, 1750, 800, 40};
    img->raycastTarget = false;
    img->fillAmount = 0;
    return img;
}

// y: the bottom of the line; the shower's praise goes below the shampoo's, which stays up with it.
std::vector<GameObject*> messages(GameObject& panel, const char* group, std::initializer_list<const char*> texts,
                                  float y = 1300) {
    std::vector<GameObject*> out;
    GameObject* parent = child(panel, group);
    for (const char* text : texts) {
        auto* t = child(*parent, text, false)->addComponent<TextEngineText>();
        t->text = text;
        t->rect = {240, y, 600, 200};
        out.push_back(t->gameObject());
    }
    return out;
}

GameObject* marker(GameObject& parent, const char* name, Vec3 at, float zDegrees = 0) {
    GameObject* o = child(parent, name);
    o->setPosition(at);
    o->setLocalEulerAngles({0, 0, zDegrees});
    return o;
}

ParticleSystem* particles(GameObject& parent, const char* name, float rate, float lifetime) {
    auto* p = child(parent, name)->addComponent<ParticleSystem>();
    p->playOnAwake = false;
    p->rateOverTime = rate;
    p->startLifetime = lifetime;
    p->startSpeed = 0.5f;
    p->startSize = 0.02f;
    p->maxParticles = 60;
    p->material = Material::create(std::string("Particles/") + name);
    return p;
}

} // namespace

void registerWashingContent() {
    for (const char* cut : kCuts) {
        const std::string folder = std::string(kWashingFolder) + "Textures/" + cut + "/";
        Resources::add<Texture>(folder + "Color_white", flat("Color_white", Color::white()));
        for (int c = 0; c < EnumCount<BaseColor>; ++c) {
            const auto color = static_cast<BaseColor>(c);
            Resources::add<Texture>(folder + std::string(EnumName(color)),
                                    flat(std::string(EnumName(color)), Progress::GetBaseHairHexColor(color)));
        }
        Resources::addTemplate(std::string(kWashingFolder) + "SHAMPOO_" + cut, [](GameObject& r) { freePaintingModel(r, true); });
        Resources::addTemplate(std::string(kWashingFolder) + "WASHING_" + cut, [](GameObject& r) { freePaintingModel(r, false); });
    }
    Resources::addTemplate(std::string(kWashingFolder) + "WASHING2", washingModel);
    int kind = 0;
    for (const char* name : kMasks) Resources::add<Texture>(std::string(kMaskFolder) + name, mask(name, kind++));
}

void buildWashing(WashingState& state, PlayPhasesControl& control, ColoringStep* coloring, const ServicesObjects& services) {
    GameObject& stepObject = *state.washing_step;
    GameObject& panel = *state.panel_washing;
    GameObject& corner = *state.step_washing;
    auto* step = stepObject.addComponent<WashingStep>();
    state.washingStep = step;
    auto* ui = panel.addComponent<WashingUi>();
    ui->washingStep = step;

    step->mPlayPhasesControl = &control;
    step->cameraManager = services.cameraManager;
    step->_washingState = &state;
    step->_coloringStep = coloring;
    step->hairHolder_beforeBlend = marker(stepObject, "HairHolder_beforeBlend", kHairAt);
    step->hairHolder_afterBlend = marker(stepObject, "HairHolder_afterBlend", kHairAt);
    auto texture = [](const char* name) { return Resources::load<Texture>(std::string(kMaskFolder) + name); };
    step->ombre = texture("ombre");
    step->sombre = texture("sombre");
    step->ballayge = texture("ballayge");
    step->halfNhalf = texture("halfNhalf");
    step->global = texture("global");
    step->oneTwo = texture("oneTwo");
    step->bottomMask = texture("bottomMask");
    step->text_messyHair = texture("text_messyHair");
    step->text_straightHair = texture("text_straightHair");

    // ---- the panel ----
    step->endMessages1 = messages(panel, "EndMessages1", {"Nice!", "So fresh!", "Lovely!"});
    step->endMessages2 = messages(panel, "EndMessages2", {"Squeaky clean!", "Sparkling!", "Wonderful!"}, 1140);
    Image* shampooBar = bar(panel, "ShampooProgress");
    Image* showerBar = bar(panel, "ShowerProgress");
    Button* next = button(panel, "btn_next", {340, 150, 400, 160}, [ui] { ui->NextButtonClick(); });
    next->gameObject()->setActive(false);
    step->nextBtn = next->gameObject();

    // ---- the hands: entry animation and events on the hands, fingers, foam ----
    step->handParent = marker(stepObject, "HandParent", kHairAt);
    GameObject* handsObject = child(*step->handParent, "Hands");
    handsObject->setPosition(kHairAt + Vec3{0.35f, 0.3f, kFront});
    auto* hands = handsObject->addComponent<WashingHands>();
    handsObject->addComponent<Animator>()->controller = &handsAnimations();
    auto* events = handsObject->addComponent<WashingAnimationEvenHandler>();
    events->washingHands = hands;
    events->audioClip = Resources::load<AudioClip>(clips::kHandRubbing);
    auto* handVolume = handsObject->addComponent<SphereCollider>();
    handVolume->isTrigger = true;
    handVolume->radius = 0.08f;
    hands->handCollider = handVolume;
    for (const char* name : {"Finger1", "Finger2"}) {
        GameObject* finger = child(*handsObject, name);
        // The two hands, side by side over the hair they rub, just below the band the foam
        // comes out in (the dots are drawn over the shapes).
        finger->setLocalPosition({hands->finger1 ? 0.06f : -0.06f, -0.09f, -0.02f});
        addShape(*finger, {0.09f, 0.14f, 0.04f}, {0.96f, 0.78f, 0.66f, 1}, std::string(name) + "Mat");
        auto* a = finger->addComponent<Animator>();
        a->controller = &fingerAnimations();
        (hands->finger1 ? hands->finger2 : hands->finger1) = a;
    }
    GameObject* tutorialHand = child(*handsObject, "TutorialHand", false);
    tutorialHand->addComponent<Animator>()->controller = &tutorialAnimations();
    hands->tutorialHand = tutorialHand;
    auto* foam = child(*handsObject, "Foam")->addComponent<ParticleSystem>();
    foam->playOnAwake = false;
    foam->rateOverTime = 0;
    foam->startSpeed = 0;
    foam->startLifetime = 100000;
    foam->startSize = 0.03f;
    foam->maxParticles = 2000;
    foam->shape = ParticleSystem::EmitShape::Box;
    foam->shapeScale = {0.3f, 0.1f, 0.05f};
    foam->killOnTriggerEnter = true;
    foam->material = Material::create("Particles/Foam");
    hands->foam_particleSys = foam;
    // A zigzag over the hair, top to bottom: about 1.2 units at a quarter of a unit a second.
    GameObject* path = child(stepObject, "ShampooPath");
    const Vec3 waypoints[] = {{0.2f, 0.25f, kFront}, {-0.2f, 0.18f, kFront}, {0.2f, 0.08f, kFront}, {-0.2f, 0.0f, kFront},
                              {0.0f, -0.08f, kFront}};
    int w = 0;
    for (const Vec3& at : waypoints) hands->positions.push_back(marker(*path, ("Waypoint" + std::to_string(w++)).c_str(), kHairAt + at));
    hands->movement_speed = 33.0f;
    hands->outPos = marker(stepObject, "HandsOut", kHairAt + Vec3{1.5f, 1.0f, kFront});
    hands->_washingStep = step;
    hands->progressBar = shampooBar;
    hands->audioClip = Resources::load<AudioClip>(clips::kMassage);
    hands->hapticsManager = services.hapticsManager;

    // ---- the shower: the handle, its spray and the volume that washes the foam away ----
    // The handle travels in its parent's space: turned half round, so a drag moves it with the
    // finger as the washing camera sees it (a drag down brings it nearer and lower), and a
    // quarter of the size, so its whole reach (the bounds, the overshoot, the sink at the far
    // vertical bound) spans the hair, in front of it and on screen.
    GameObject* showerParent = marker(stepObject, "ShowerParent", kHairAt + Vec3{0, 0.15f, -0.3f});
    showerParent->setLocalEulerAngles({0, 180, 0});
    showerParent->setLocalScale(Vec3::one() * kShowerReach);
    step->showerHand = child(*showerParent, "ShowerHand", false);
    // Its own looks and spray keep their sizes in the world.
    step->showerHand->setLocalScale(Vec3::one() * (1.0f / kShowerReach));
    auto* shower = step->showerHand->addComponent<ShowerHandle>();
    // A round chrome head over its grip.
    addShape(*step->showerHand, {0.12f, 0.12f, 0.05f}, {0.75f, 0.80f, 0.86f, 1}, "ShowerHeadMat");
    shapeChild(*step->showerHand, "Grip", {0, 0.14f, 0.01f}, {0.04f, 0.2f, 0.04f}, {0.35f, 0.55f, 0.80f, 1});
    shower->_horizontalBounds = {-0.5f, 0.5f};
    shower->_verticalBounds = {-0.4f, 0.4f};
    shower->_baseHeight = 0.6f;
    shower->tutorialLoop = child(*step->showerHand, "TutorialLoop", false);
    shower->tutorialLoop->addComponent<Animator>()->controller = &tutorialAnimations();
    shower->particleSys_shower = particles(*step->showerHand, "Spray", 60, 0.5f);
    // The water falls from under the head onto the hair.
    shower->particleSys_shower->gameObject()->setLocalPosition({0, -0.06f, 0});
    shower->particleSys_shower->gameObject()->setLocalEulerAngles({90, 0, 0});
    shower->particle_collider = child(*step->showerHand, "SprayVolume", false);
    // Tall and deep: wherever the handle sinks, the spray reaches the hair below it.
    auto* sprayVolume = shower->particle_collider->addComponent<BoxCollider>();
    sprayVolume->isTrigger = true;
    sprayVolume->size = {0.4f, 8.0f, 3.0f};
    foam->triggers.emplace_back(sprayVolume);
    shower->foam_particleSys = foam;
    shower->progressBar = showerBar;
    shower->washingStep = step;
    shower->_washingStep = step;
    shower->waterStartPos = marker(corner, "WaterStart", {0, 0.8f, -0.4f});
    shower->waterEndPos = marker(corner, "WaterEnd", {0, 0.9f, -0.4f});
    shower->waterBasin = marker(corner, "WaterBasin", {0, 0.8f, -0.4f});
    shower->outPos = marker(stepObject, "ShowerOut", kHairAt + Vec3{1.5f, 1.0f, kFront});
    shower->audioClip = Resources::load<AudioClip>(clips::kWater);
    shower->hapticsManager = services.hapticsManager;

    step->tutorialLoop = child(stepObject, "TutorialLoop", false);
    step->glitter = child(stepObject, "Glitter", false);
    step->tapParent = child(corner, "Taps");
    for (int i = 1; i <= 6; ++i) child(*step->tapParent, "Sprinkler" + std::to_string(i), false);
}

void buildCombing(CombingState& state, PlayPhasesControl& control, const ServicesObjects& services) {
    GameObject& stepObject = *state.combing_step;
    GameObject& panel = *state.panel_combing;
    GameObject& ironCorner = *state.step_combing;
    auto* step = stepObject.addComponent<CombingStep>();
    auto* ui = panel.addComponent<CombingUi>();
    ui->combingStep = step;
    step->mPlayPhasesControl = &control;
    step->endMessages1 = messages(panel, "EndMessages", {"Silky!", "So smooth!", "Gorgeous!"});
    step->glitter = child(stepObject, "Glitter", false);
    Button* next = button(panel, "btn_next", {340, 150, 400, 160}, [ui] { ui->NextButtonClick(); });
    next->gameObject()->setActive(false);
    step->nextBtn = next->gameObject();

    // The iron lies turned a quarter round, so its own -x points down the strands.
    GameObject* ironObject = child(ironCorner, "Iron");
    ironObject->setPosition(kHairAt + Vec3{-0.12f, 0.3f, kIronFront});
    ironObject->setLocalEulerAngles({0, 0, 90});
    addShape(*ironObject, {0.16f, 0.07f, 0.05f}, {0.45f, 0.30f, 0.55f, 1}, "IronMat");
    auto* iron = ironObject->addComponent<CombingHand>();
    iron->mPlayPhasesControl = &control;
    iron->combingStep = step;
    iron->straightnerAnimator = ironObject->addComponent<Animator>();
    iron->straightnerAnimator->controller = &ironAnimations();
    iron->tutorialLoop = child(ironCorner, "TutorialLoop", false);
    iron->tutorialLoop->addComponent<Animator>()->controller = &tutorialAnimations();
    iron->particleSystem = particles(*ironObject, "Steam", 30, 0.8f);
    // The steam rises from the iron's upper end (its own +x), clear of the iron itself.
    iron->particleSystem->gameObject()->setLocalPosition({0.11f, 0, 0});
    iron->particleSystem->gameObject()->setLocalEulerAngles({0, 90, 0});
    iron->audioClip = Resources::load<AudioClip>(clips::kIron);
    iron->hapticsManager = services.hapticsManager;
    iron->movement_speed = 0.6f;
    iron->ironTransitionSpeed = 1.0f;
    GameObject* heights = child(ironCorner, "Heights");
    auto cutHeights = [&](const char* name, float bottom) {
        GameObject* set = child(*heights, name);
        return std::vector<GameObject*>{marker(*set, "Top", kHairAt + Vec3{0, 0.3f, 0}),
                                        marker(*set, "Middle", kHairAt + Vec3{0, (0.3f + bottom) / 2, 0}),
                                        marker(*set, "Bottom", kHairAt + Vec3{0, bottom, 0})};
    };
    iron->positionsSC = cutHeights("SC", -0.5f);
    iron->positionsUC = cutHeights("UC", -0.4f);
    iron->positionsVC = cutHeights("VC", -0.45f);
    // Up over the crown (low enough that the ironing camera keeps the iron in view), then down
    // to the top of the other side.
    GameObject* between = child(ironCorner, "NextPass");
    iron->nextPosStartPoint = {marker(*between, "OverTheTop", kHairAt + Vec3{0, 0.34f, kIronFront}, 90),
                               marker(*between, "SecondPass", kHairAt + Vec3{0.12f, 0.3f, kIronFront}, 90)};
}

} // namespace tressel
