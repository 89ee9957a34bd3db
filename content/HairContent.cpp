/*
 * Builds hair content in code: generated base-colour textures, one hair template per cut in each
 * folder, and the trimming mini-game. registerHairContent makes the textures, counts the hair
 * texels in them and hands those counts to every template, so the totals a strand carries come
 * from the pixels it is painted over. buildTrimming fills a panel and a step object that the
 * caller has already created, and links the TrimmingUi, TrimmingStep and Trimmer. The animator
 * controllers are function-local statics, shared by address among the objects that use them.
 */
#include "HairContent.h"

#include "ColoringContent.h"

#include "ServicesContent.h"
#include "hair/HairData.h"
#include "phases/PlayPhasesControl.h"
#include "phases/TrimmingState.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/ParticleSystem.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "progression/Progress.h"
#include "services/SelfDestroy.h"
#include "steps/Trimmer.h"
#include "steps/TrimmingStep.h"
#include "steps/TrimmingUi.h"

#include <cmath>
#include <string>
#include <vector>

namespace tressel {

namespace {

using Cond = AnimatorController::Condition;

// The text "Messy" in a folder name selects the ragged shape, so CutPartMessy gets it too and the
// other two get the level one. A new folder of ragged strands needs that word in its name.
constexpr const char* kColorFolders[] = {"Messy", "Straight", "CutPartMessy", "CutPartStraight"};

// ---- textures ----

// Messy strands have ragged roots and tips; straight ones are cut level a few rows short of the end.
bool isHairTexel(bool messy, int x, int y) {
    if (!messy) return y < kHairTextureSize - 4;
    const int top = x % 5 == 0 ? 2 : 0;
    // 7 shares no factor with 9, so nine neighbouring columns end at nine different rows between
    // 55 and 63: column 0 at 63, column 1 at 56, column 5 at 55. The shape depends only on x and
    // y, so each run gives the same counts.
    const int bottom = kHairTextureSize - 1 - (x * 7) % 9;
    return y >= top && y <= bottom;
}

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// The base colour, darker at the roots and in a streak every fourth column.
Texture hairTexture(const std::string& name, bool messy, Color base) {
    Texture t;
    t.name = name;
    t.allocate(kHairTextureSize, kHairTextureSize);
    for (int y = 0; y < kHairTextureSize; ++y)
        for (int x = 0; x < kHairTextureSize; ++x) {
            // Texels outside the hair are not written and stay as allocate left them; the counts
            // are right only if those read as alpha 0.
            if (!isHairTexel(messy, x, y)) continue;
            // Row 0 gets 0.75 and the last row 1.0, times 0.9 in every fourth column. A
            // full-strength channel at column 4, row 0 becomes 0.675, stored as 172.
            const float shade = (0.75f + 0.25f * static_cast<float>(y) / (kHairTextureSize - 1)) * (x % 4 == 0 ? 0.9f : 1.0f);
            t.setTexel(x, y, {channel(base.r * shade), channel(base.g * shade), channel(base.b * shade), 255});
        }
    return t;
}

void registerBaseColorTextures() {
    for (const char* folder : kColorFolders) {
        const bool messy = std::string(folder).find("Messy") != std::string::npos;
        for (int c = 0; c < EnumCount<BaseColor>; ++c) {
            const auto color = static_cast<BaseColor>(c);
            const std::string name(EnumName(color));
            Resources::add<Texture>("Prefab/Hair/BaseColors/" + std::string(folder) + "/" + name,
                                    hairTexture(name, messy, Progress::GetBaseHairHexColor(color)));
        }
    }
}

struct StrandCounters {
    std::array<int, HairData::kStrands> top{}, bottom{};
};

// Each strand is painted on a copy of the texture painting starts from, so its parts hold that
// texture's hair texels.
StrandCounters countStrands(const char* folder) {
    StrandCounters c;
    const Texture* t = Resources::load<Texture>(std::string("Prefab/Hair/BaseColors/") + folder + "/Color1");
    if (!t) return c;
    for (int i = 0; i < HairData::kStrands; ++i) {
        // All strands share one image and so get equal numbers. Straight: 64 x 32 = 2048 on top
        // and 64 x 28 = 1792 below. Messy: 13 columns lose 2 rows at the root, leaving 2022 on
        // top, and the ragged tips leave 1796 below. Any colour would give the same, since the
        // tint leaves the shape alone.
        c.top[static_cast<std::size_t>(i)] = countHairTexels(*t, 0, kHairTopRows);
        c.bottom[static_cast<std::size_t>(i)] = countHairTexels(*t, kHairTopRows, t->height);
    }
    return c;
}

// ---- the hair template ----

struct Point {
    float x, y;
};

// The scissors' path across the hair for each cut, from right (first) to left (last).
std::vector<Point> cutPath(HairCut cut) {
    // Points are local to the trimming mesh, so y is an offset from its tip height. Every path,
    // the fallback included, has at least two points, which trimmingMesh needs to work out a
    // direction.
    switch (cut) {
    case HairCut::SC: return {{0.25f, 0}, {0, 0}, {-0.25f, 0}};
    case HairCut::UC: return {{0.25f, 0.06f}, {0.12f, 0}, {0, -0.02f}, {-0.12f, 0}, {-0.25f, 0.06f}};
    case HairCut::VC: return {{0.25f, 0.08f}, {0, -0.06f}, {-0.25f, 0.08f}};
    case HairCut::ShapeD: return {{0.25f, 0}, {0.08f, 0.04f}, {-0.08f, -0.04f}, {-0.25f, 0}};
    case HairCut::ShapeE: return {{0.25f, 0.05f}, {-0.25f, -0.05f}};
    case HairCut::ShapeF: return {{0.25f, 0}, {0.15f, 0.03f}, {0.05f, 0}, {-0.05f, 0.03f}, {-0.15f, 0}, {-0.25f, 0.03f}};
    }
    return {{0.25f, 0}, {-0.25f, 0}};
}

// Built on the first call and kept for the rest of the program, because the Animator is given only
// its address. Every hair shares it, so a change here reaches all of them.
const AnimatorController& hairAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.toggle("still", 1.0f, "move", 0.5f, true, "move");
        return a;
    }();
    return c;
}

const AnimatorController& blinkingLineAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.state("blink", 1.0f, true)
            .state("fadeOut", 0.5f, false, {{0.5f, "DeActivate"}})
            .transition("", "fadeOut", {{Cond::Kind::Trigger, "fadeOut", 0}});
        return a;
    }();
    return c;
}

GameObject* child(GameObject& parent, const std::string& name, bool shown = true) {
    GameObject* o = parent.engine().createObject(name, &parent);
    o->setActive(shown);
    return o;
}

MaterialPtr material(const std::string& shader, const std::string& name) {
    MaterialPtr m = Material::create(shader);
    m->setName(name);
    m->setFloat("_Shininess", 0.3f);
    return m;
}

// A trimming mesh: one skinned renderer; its children are the waypoints.
GameObject* trimmingMesh(GameObject& root, const char* name, HairCut cut, float tipHeight) {
    GameObject* mesh = child(root, name, false);
    // The waypoints are children of this mesh, so tipHeight moves the whole cut. At the messy
    // height of -0.22, the first UC waypoint lies at 0.06 - 0.22 = -0.16 in the root's space.
    mesh->setLocalPosition({0, tipHeight, 0.12f});
    auto* r = mesh->addComponent<SkinnedMeshRenderer>();
    r->meshSize = {0.5f, 0.45f, 0.02f};
    r->setSharedMaterial(material("Shader Graphs/HairTrim", std::string(name) + "Mat"));
    const std::vector<Point> path = cutPath(cut);
    for (std::size_t i = 0; i < path.size(); ++i) {
        GameObject* w = child(*mesh, "Waypoint" + std::to_string(i));
        w->setLocalPosition({path[i].x, path[i].y, 0});
        // The blades lie along the cut line.
        const Point& a = path[i + 1 < path.size() ? i : i - 1];
        // a and b are the ends of the segment that leaves this waypoint; the last waypoint has
        // none and reuses the one before it. With a single point, i - 1 would wrap below zero,
        // hence the two-point minimum.
        const Point& b = path[i + 1 < path.size() ? i + 1 : i];
        // The x difference is a minus b because paths run right to left: a level cut then gives 0
        // degrees and not 180. ShapeE drops 0.1 over 0.5, so both its waypoints get about -11.3.
        const float degrees = std::atan2(b.y - a.y, a.x - b.x) * 57.29578f;
        w->setLocalEulerAngles({0, 0, degrees});
    }
    return mesh;
}

// A strand mesh: six strands, each with a skinned renderer, a material of its own, the lift
// blend shapes 1 and 2, and two paintable textures (the colour and a shading layer).
GameObject* strandMesh(GameObject& root, const char* name) {
    GameObject* mesh = child(root, name, false);
    for (int i = 0; i < HairData::kStrands; ++i) {
        GameObject* s = child(*mesh, "Strand" + std::to_string(i));
        // Strand centres run from -0.2 to 0.2. The step equals the 0.08 mesh width, so neighbours
        // touch without a gap.
        s->setLocalPosition({-0.2f + 0.08f * static_cast<float>(i), 0, 0});
        auto* r = s->addComponent<SkinnedMeshRenderer>();
        r->meshSize = {0.08f, 0.5f, 0.02f};
        r->blendShapeCount = 3;
        r->setSharedMaterial(material("Shader Graphs/HairNew_v0.3", std::string(name) + "Strand" + std::to_string(i)));
        s->addComponent<PaintableTexture>();
        auto* shading = s->addComponent<PaintableTexture>();
        // The first PaintableTexture keeps its default property and group; this one is given its
        // own, so that shading and colour stay separate layers on one renderer.
        shading->textureProperty = "_ShadeTex";
        shading->group = 1;
        makePaintableStrand(*s);
    }
    return mesh;
}

GameObject* plainMesh(GameObject& root, const char* name, bool shown) {
    GameObject* o = child(root, name, shown);
    auto* r = o->addComponent<MeshRenderer>();
    r->meshSize = {0.5f, 0.5f, 0.05f};
    r->setSharedMaterial(material("Shader Graphs/HairNew_v0.3", std::string(name) + "Mat"));
    return o;
}

// Every part except the static patch starts hidden, so a new hair shows only that patch until
// something switches the others on.
void buildHair(GameObject& root, HairCut cut, const StrandCounters& messy, const StrandCounters& straight) {
    root.addComponent<Animator>()->controller = &hairAnimations();
    auto* h = root.addComponent<HairData>();
    h->trimHairMessy = trimmingMesh(root, "TrimHairMessy", cut, -0.22f);
    h->trimHairStraight = trimmingMesh(root, "TrimHairStraight", cut, -0.3f);
    h->messyHair = strandMesh(root, "MessyHair");
    h->straightHair = strandMesh(root, "StraightHair");
    h->staticPatchHair = plainMesh(root, "StaticPatch", true);
    h->freePaint = plainMesh(root, "FreePaint", false);
    h->freePaint->addComponent<PaintableTexture>();
    makePaintableFreePaint(*h->freePaint);
    h->freePaintStraightHair = plainMesh(root, "FreePaintStraightHair", false);
    h->freePaintStraightning1 = plainMesh(root, "FreePaintStraightning1", false);
    h->freePaintStraightning2 = plainMesh(root, "FreePaintStraightning2", false);
    h->outlineTop = child(root, "OutlineTop", false);
    h->outlineBot = child(root, "OutlineBot", false);
    h->outlineFull = child(root, "OutlineFull", false);
    h->outlineTopStraight = child(root, "OutlineTopStraight", false);
    h->outlineBotStraight = child(root, "OutlineBotStraight", false);
    h->outlineFullStraight = child(root, "OutlineFullStraight", false);
    h->blinkingLine = child(root, "BlinkingLine", false);
    h->blinkingLine->addComponent<Animator>()->controller = &blinkingLineAnimations();
    h->blinkingLine->addComponent<SelfDestroy>();
    h->clipping_speed = 1.0f;
    h->topStrandCntr = messy.top;
    h->bottomStrandCntr = messy.bottom;
    h->topStrandStraightCntr = straight.top;
    h->bottomStrandStraightCntr = straight.bottom;
}

// ---- the trimming panel and step ----

const AnimatorController& scissorAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.toggle("idle", 1.0f, "trim", 0.25f, true, "trim");
        return a;
    }();
    return c;
}

const AnimatorController& scissorParentAnimations() {
    static const AnimatorController c = [] {
        AnimatorController a;
        a.toggle("idle", 1.0f, "cutting", 0.5f, true, "isCutting");
        return a;
    }();
    return c;
}

// The button keeps the callback, so whatever it captures must live as long as the button. Here the
// buttons sit under the panel that carries the captured TrimmingUi.
template <class F>
Button* button(GameObject& parent, const char* name, Rect rect, F&& onPress) {
    GameObject* o = child(parent, name);
    auto* b = o->addComponent<Button>();
    b->rect = rect;
    b->listen(b->onClick, std::forward<F>(onPress));
    return b;
}

Image* picture(GameObject& parent, const char* name, Rect rect, bool shown) {
    auto* img = child(parent, name, shown)->addComponent<Image>();
    img->rect = rect;
    img->raycastTarget = false;
    return img;
}

// Short bits of hair falling from the blades while they cut, tinted by the trimmer.
ParticleSystem* hairBits(GameObject& scissors) {
    auto* p = child(scissors, "HairBits")->addComponent<ParticleSystem>();
    // Nothing falls until the system is told to play. At 24 bits a second living 0.8 seconds,
    // about 19 exist at once, well under the cap of 40.
    p->playOnAwake = false;
    p->looping = true;
    p->rateOverTime = 24;
    p->startLifetime = 0.8f;
    p->startSpeed = 0.2f;
    p->startSize = 0.02f;
    p->gravityModifier = 0.5f;
    p->maxParticles = 40;
    p->shape = ParticleSystem::EmitShape::Box;
    p->shapeScale = {0.05f, 0.01f, 0.01f};
    p->material = Material::create("Particles/HairBits");
    return p;
}

// Three cut buttons in a row near the bottom of the screen.
void cutButtons(GameObject& group, TrimmingUi* ui) {
    // The buttons start at x = 60, 400 and 740, so the last ends at 1020. SelectHairCut gets 1 to
    // 3, copied into the callback because i changes; both type groups send the same numbers, so
    // the number alone doesn't tell the groups apart.
    const char* names[] = {"btn_SC", "btn_UC", "btn_VC"};
    for (int i = 0; i < 3; ++i)
        button(group, names[i], {60.0f + 340.0f * static_cast<float>(i), 260, 280, 280}, [ui, index = i + 1] {
            ui->SelectHairCut(index);
        });
}

} // namespace

// Clips the range to the texture: a negative rowBegin counts from row 0, a rowEnd past the height
// stops at the last row, and an empty range gives 0.
int countHairTexels(const Texture& texture, int rowBegin, int rowEnd) {
    int n = 0;
    for (int y = rowBegin < 0 ? 0 : rowBegin; y < rowEnd && y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) n += texture.texel(x, y).a > 0 ? 1 : 0;
    return n;
}

// If countStrands ran before the textures were registered, it would find none and leave every
// counter at 0.
void registerHairContent() {
    registerBaseColorTextures();
    const StrandCounters messy = countStrands("Messy");
    const StrandCounters straight = countStrands("Straight");
    // Both folders get identical hair; only the path differs. The callbacks hold copies of the cut
    // and the counts because they can run after this function's locals are gone.
    for (const char* folder : {"Prefab/Hair/HairCut/Type1/", "Prefab/Hair/HairCut/Type2/"})
        for (int c = 0; c < EnumCount<HairCut>; ++c) {
            const auto cut = static_cast<HairCut>(c);
            Resources::addTemplate(std::string(folder) + std::string(EnumName(cut)),
                                   [cut, messy, straight](GameObject& root) { buildHair(root, cut, messy, straight); });
        }
}

// The caller must have set panel_trimming and trimming_step, which are dereferenced at once. The
// TrimmingUi and TrimmingStep are added first because later lines fill their fields and the button
// callbacks capture the ui pointer.
void buildTrimming(TrimmingState& state, PlayPhasesControl& control, const ServicesObjects& services) {
    GameObject& panel = *state.panel_trimming;
    GameObject& stepObject = *state.trimming_step;
    auto* ui = panel.addComponent<TrimmingUi>();
    auto* step = stepObject.addComponent<TrimmingStep>();

    // ---- the panel ----
    GameObject* messages = child(panel, "EndMessages");
    for (const char* text : {"Perfect!", "Great!", "Amazing!"}) {
        auto* t = child(*messages, text, false)->addComponent<TextEngineText>();
        t->text = text;
        t->rect = {240, 1300, 600, 200};
        // The ui and the step list the same three objects in the same order, so an index means the
        // same message in both.
        ui->endMessgaes.push_back(t->gameObject());
        step->endMessages.push_back(t->gameObject());
    }
    // Hidden as a whole, with Type1 on and Type2 off inside, so showing the panel brings up the
    // Type1 buttons.
    ui->hairCutSelectionPanel = child(panel, "HairCutSelection", false);
    ui->type1 = child(*ui->hairCutSelectionPanel, "Type1");
    ui->type2 = child(*ui->hairCutSelectionPanel, "Type2", false);
    cutButtons(*ui->type1, ui);
    cutButtons(*ui->type2, ui);
    step->progBar = child(panel, "ProgressBar");
    picture(*step->progBar, "Fill", {140, 1750, 800, 40}, true)->fillAmount = 0;
    step->tutSign = picture(panel, "TutorialSign", {440, 700, 200, 200}, false)->gameObject();
    Button* next = button(panel, "btn_next", {340, 150, 400, 160}, [ui] { ui->NextButtonClick(); });
    next->gameObject()->setActive(false);
    step->nextBtn = next->gameObject();

    // ---- the step: scissors in their parent, the rest marker and the fly-out point ----
    step->restPos = child(stepObject, "RestPos");
    GameObject* parent = child(stepObject, "ScissorParent");
    auto* parentAnimator = parent->addComponent<Animator>();
    // Parent and scissors each have an animator of their own, so the "isCutting" and "trim"
    // parameters are set on different objects.
    parentAnimator->controller = &scissorParentAnimations();
    GameObject* scissors = child(*parent, "Scissors", false);
    {
        auto* r = scissors->addComponent<MeshRenderer>();
        r->meshSize = {0.12f, 0.05f, 0.02f};
        MaterialPtr steel = material("Standard", "ScissorsMat");
        steel->setColor("_BaseColor", {0.62f, 0.66f, 0.72f, 1});
        r->setSharedMaterial(std::move(steel));
    }
    auto* trimmer = scissors->addComponent<Trimmer>();
    trimmer->scissor_animator = scissors->addComponent<Animator>();
    trimmer->scissor_animator->controller = &scissorAnimations();
    // About 0.6 units of path at 0.2 units a second: a cut takes three seconds of holding.
    trimmer->movement_speed = 20.0f;
    trimmer->particle_system = hairBits(*scissors);
    trimmer->outPos = child(stepObject, "OutPos");
    trimmer->outPos->setPosition({1.5f, 2.2f, 0});
    trimmer->audioClip = Resources::load<AudioClip>(clips::kScissors);
    trimmer->hapticsManager = services.hapticsManager;

    step->mPlayPhasesControl = &control;
    // step->trimmer takes the scissors object, while ui->trimmer takes the Trimmer component on
    // it.
    step->trimmer = scissors;
    step->anim_scissorParent = parentAnimator;
    ui->mPlayPhasesControl = &control;
    ui->cameraManager = services.cameraManager;
    ui->trimmingStep = step;
    ui->trimmer = trimmer;
}

} // namespace tressel
