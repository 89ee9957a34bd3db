/*
 * Shows the hair under shampoo, swaps it for the finished colours and leads from rinsing to the
 * end of the phase. MyEnable reads the request, spawns the shampoo model at once and the final
 * model a second later, both dressed from the materials HairMats returns.
 * WashingHands::OnShampooDone then removes the first model, reveals the holder of the second and
 * brings in the shower. OnShowerDone plays the ending, after which the phase finishes directly on
 * VIP levels, or through the Next button and an interstitial elsewhere. mShowing ties an ad's
 * answer to the showing that asked for it.
 */
#include "steps/WashingStep.h"

#include "hair/HairData.h"
#include "platform/Engine.h"
#include "platform/GradualFade.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "services/CameraManager.h"
#include "services/InputManager.h"
#include "shared/ColoringHandOver.h"
#include "shared/PhaseController.h"
#include "steps/WashingHands.h"

#include <optional>
#include <string>

namespace tressel {

namespace {

constexpr const char* kWashingFolder = "Prefab/Hair/WashingHair/";
constexpr Vec4 kBlendVector{1, 1.1f, 1, 0};


// The per-cut folder of the washing textures and templates; none for the cuts without them.
std::optional<std::string> cutName(HairCut cut) {
    switch (cut) {
    case HairCut::SC:
    case HairCut::UC:
    case HairCut::VC: return std::string(EnumName(cut));
    default: return std::nullopt;
    }
}

const Texture* whiteTexture() {
    // A cut without a washing folder gives null here, which setLoaded takes as leaving the texture
    // alone.
    const auto cut = cutName(Progress::Instance().CURRENT_HAIRCUT());
    return cut ? Resources::load<Texture>(std::string(kWashingFolder) + "Textures/" + *cut + "/Color_white") : nullptr;
}

const Texture* washingBaseTexture(BaseColor base) {
    const auto cut = cutName(Progress::Instance().CURRENT_HAIRCUT());
    return cut ? Resources::load<Texture>(std::string(kWashingFolder) + "Textures/" + *cut + "/" + std::string(EnumName(base)))
               : nullptr;
}

// A loaded texture that is missing leaves the property as it was.
void setLoaded(Material& m, const char* property, const Texture* texture) {
    if (texture) m.setTexture(property, texture);
}

// Passes null through, so callers can chain lookups on models that may be absent and test only the
// final renderer.
Renderer* rendererOf(const GameObject* o) { return o ? o->getComponent<Renderer>() : nullptr; }

Renderer* strandRenderer(const GameObject* mesh, int i) {
    return mesh ? rendererOf(mesh->child(static_cast<std::size_t>(i))) : nullptr;
}

// A new material under the shader holding every property of the source (none: an empty bag).
MaterialPtr copyOf(const char* shader, const MaterialPtr& source) {
    MaterialPtr m = Material::create(shader);
    if (source) m->copyPropertiesFrom(*source);
    return m;
}

// Balayage: strands in pairs; OneTwo: one, two, two, one.
int balayageColor(int strand) { return 1 + strand / 2; }
// The results of these three functions are indices into the picked colours, where styles 4 and 5
// use index 0 as the base. Here strand 0 gives 1, strands 1 and 2 give 2, strands 3 and 4 give 3,
// and later ones 4.
int oneTwoColor(int strand) { return strand == 0 ? 1 : strand <= 2 ? 2 : strand <= 4 ? 3 : 4; }
int halfColor(int strand) { return strand <= 2 ? 1 : 2; }

} // namespace

void WashingStep::awake() {
    // Remembered before any run, so that MyEnable can put the hands' parent back for each
    // customer.
    if (handParent) handParentStartPos = handParent->position();
    listen(WashingHands::OnShampooDone, [this] { OnShampooDone(); });
}

void WashingStep::onEnable() {
    // A new number for each showing: if an ad was requested during showing 3 and answered during
    // showing 4, AdFinished ignores it.
    ++mShowing;
    setShown(hairHolder_afterBlend, false);
    setShown(tutorialLoop, false);
    for (auto* list : {&endMessages1, &endMessages2})
        for (std::size_t i = 0; i < list->size() && i < 3; ++i) setShown((*list)[i], false);
    setShown(glitter, false);
}

void WashingStep::MyEnable() {
    // Has to come before the spawning, because both material recipes read the base colour from
    // this request.
    request = Progress::Instance().GetNextCustomerRequest();
    setShown(showerHand, false);
    if (handParent) handParent->setPosition(handParentStartPos);
    SpawnWashingHair();
    for (auto* list : {&endMessages1, &endMessages2})
        for (std::size_t i = 0; i < list->size() && i < 3; ++i) setShown((*list)[i], false);
    // The final model is built during the shampoo, under a holder that onEnable has hidden, so it
    // stays out of sight until OnShampooDone shows that holder.
    invoke(1.0f, [this] { SpawnFinalHair(); });
    if (tapParent) {
        for (std::size_t i = 0; i < tapParent->childCount() && i < 6; ++i) setShown(tapParent->child(i), false);
        // The stored choice counts from 1 and the children from 0: sprinkler 3 shows child 2,
        // while 0 gives -1 and leaves the taps hidden.
        const int tap = Progress::Instance().SelectedSprinkler() - 1;
        if (tap >= 0) setShown(tapParent->child(static_cast<std::size_t>(tap)), true);
    }
}

std::vector<MaterialPtr> WashingStep::HairMats() const {
    // The colouring step's materials come first, since they carry what was done to this hair.
    if (_washingState && !_washingState->hairMats.empty()) return _washingState->hairMats;
    // No colouring has handed materials over yet: the customer's hair as it is.
    std::vector<MaterialPtr> own;
    GameObject* hair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR.get() : nullptr;
    const HairData* data = hair ? hair->getComponent<HairData>() : nullptr;
    for (int i = 0; i < HairData::kStrands; ++i) {
        Renderer* r = nullptr;
        // In free painting the mesh is a single renderer, so each entry refers to the same one;
        // otherwise each strand is a child of the mesh.
        if (data) r = InputManager::FreePainting() ? rendererOf(data->_meshToPaint) : strandRenderer(data->_meshToPaint, i);
        // A missing renderer still adds a null entry, which keeps list index and strand number in
        // step.
        own.push_back(r ? r->sharedMaterial() : nullptr);
    }
    return own;
}

void WashingStep::SpawnModel(Ref<GameObject>& model, const char* freePaintPrefix, GameObject* holder) {
    const bool free = InputManager::FreePainting();
    const auto cut = cutName(Progress::Instance().CURRENT_HAIRCUT());
    // Free painting has a model per cut; a cut without one keeps whatever model there is.
    if (free && !cut) return;
    Engine& engine = gameObject()->engine();
    // The previous customer's model goes first, as the reference is about to be overwritten and
    // the old model would otherwise stay under the holder.
    if (GameObject* old = model.get()) engine.destroy(old);
    // With the prefix SHAMPOO_ and a cut named SC the path ends in SHAMPOO_SC. Outside free
    // painting both models come from the same WASHING2 prefab and differ only in their materials.
    const std::string path = std::string(kWashingFolder) + (free ? freePaintPrefix + *cut : std::string("WASHING2"));
    model = engine.instantiate(path, holder);
}

void WashingStep::SpawnWashingHair() {
    SpawnModel(_washingHair, "SHAMPOO_", hairHolder_beforeBlend);
    ApplyWashingMaterials(HairMats());
}

void WashingStep::SpawnFinalHair() {
    SpawnModel(_finalHair, "WASHING_", hairHolder_afterBlend);
    ApplyFinalColors(HairMats());
}

// Dresses the shampoo model with fresh copies, one per strand, and leaves the source materials
// untouched. That matters because ApplyFinalColors later starts from those same sources.
void WashingStep::ApplyWashingMaterials(const std::vector<MaterialPtr>& materials) {
    const bool free = InputManager::FreePainting();
    const int style = Progress::Instance().COLOR_STYLE_TYPE();
    const std::vector<Color> none;
    const std::vector<Color>& picked = _coloringStep ? _coloringStep->list_selectedColors : none;
    const Texture* white = whiteTexture();
    const Texture* washingBase = washingBaseTexture(request.baseColor);

    for (int i = 0; i < HairData::kStrands; ++i) {
        // A list shorter than the strand count gives null for the rest; copyOf then returns a
        // plain material and the recipe still applies.
        const MaterialPtr source = static_cast<std::size_t>(i) < materials.size() ? materials[static_cast<std::size_t>(i)] : nullptr;
        MaterialPtr m = copyOf(kAlphaClipShader, source);
        // A colour the colouring step did not pick leaves the property as it was.
        auto color = [&](const char* property, int k) {
            if (k >= 0 && static_cast<std::size_t>(k) < picked.size()) m->setColor(property, picked[static_cast<std::size_t>(k)]);
        };
        switch (style) {
        case 1:
            // The copied painting is kept as it is here; only the opacity and shininess below are
            // set.
            if (free) break;
            setLoaded(*m, "_MainTex", white);
            color("_BaseHairColor", 1);
            m->setVector("Vector2_BCF7536A", kBlendVector);
            break;
        case 2:
            m->setTexture("_HairMask", bottomMask);
            setLoaded(*m, "_MainTex", washingBase);
            color("_MaskColor", 1);
            m->setVector("Vector2_BCF7536A", kBlendVector);
            break;
        case 3:
            m->setTexture("_HairMask", bottomMask);
            setLoaded(*m, "_MainTex", white);
            color("_BaseHairColor", 1);
            color("_MaskColor", 2);
            m->setVector("Vector2_BCF7536A", kBlendVector);
            break;
        case 4:
        case 5:
        case 6:
            // The mask copied from the colouring material is removed, so the strand no longer
            // follows its pattern.
            m->setTexture("_HairMask", nullptr);
            setLoaded(*m, "_MainTex", white);
            // Strand 3 takes colour 2 in styles 4 and 6, but colour 3 in style 5.
            color("_MaskColor", style == 4 ? balayageColor(i) : style == 5 ? oneTwoColor(i) : halfColor(i));
            break;
        default: break;
        }
        m->setFloat("_Opacity", 1);
        m->setFloat("_Shininess", 0.75f);
        GameObject* hair = _washingHair.get();
        // Free painting writes to the model's own renderer on every pass, so the material of the
        // last strand is the one that stays.
        if (Renderer* r = free ? rendererOf(hair) : strandRenderer(hair, i)) r->setMaterial(std::move(m));
    }
}

// Works on up to three materials per strand: m is the colouring material itself and is changed in
// place, s goes to the straight strand of the current hair, and f goes to the final washing model.
// Changes to m therefore also show wherever that material is in use, while s and f are separate
// copies.
void WashingStep::ApplyFinalColors(const std::vector<MaterialPtr>& materials) {
    const bool free = InputManager::FreePainting();
    const int style = Progress::Instance().COLOR_STYLE_TYPE();
    const std::vector<Color> none;
    const std::vector<Color>& picked = _coloringStep ? _coloringStep->list_selectedColors : none;
    const Texture* white = whiteTexture();
    const Texture* washingBase = washingBaseTexture(request.baseColor);
    const bool straight = request.isStraightHair;
    const Texture* hairTexture = straight ? text_straightHair : text_messyHair;
    const std::string baseName(EnumName(request.baseColor));
    const Texture* baseColorTexture =
        Resources::load<Texture>((straight ? "Prefab/Hair/BaseColors/Straight/" : "Prefab/Hair/BaseColors/Messy/") + baseName);
    const Texture* straightBaseTexture = Resources::load<Texture>("Prefab/Hair/BaseColors/Straight/" + baseName);

    GameObject* currentHair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR.get() : nullptr;
    HairData* data = currentHair ? currentHair->getComponent<HairData>() : nullptr;
    GameObject* straightMesh = data ? data->_meshToStraight : nullptr;

    // Free painting has one model-wide material, so a single pass is enough, and the loop returns
    // at its end.
    const int strands = free ? 1 : HairData::kStrands;
    for (int i = 0; i < strands; ++i) {
        const MaterialPtr mi = static_cast<std::size_t>(i) < materials.size() ? materials[static_cast<std::size_t>(i)] : nullptr;
        Material scratch; // stands in for a missing colouring material, so the recipe still applies
        Material& m = mi ? *mi : scratch;
        MaterialPtr s = Material::create(kOpaqueShader);
        // Copied before the recipe changes m. Further down, f would also pick up the mask and
        // texture meant for the hair on the head, which matters where a load fails and the copied
        // value stays.
        MaterialPtr f = copyOf(kAlphaClipShader, mi);
        f->setFloat("_Opacity", 1);
        Renderer* straightStrand = strandRenderer(straightMesh, i);

        auto color = [&](Material& target, const char* property, int k) {
            if (k >= 0 && static_cast<std::size_t>(k) < picked.size()) target.setColor(property, picked[static_cast<std::size_t>(k)]);
        };
        // The straight strand takes a copy of the colouring material as changed above.
        auto dressStraight = [&](const Texture* mainTex, bool own) {
            s->copyPropertiesFrom(m);
            s->setFloat("_Shininess", 0.5f);
            if (straightStrand) {
                if (own) straightStrand->setMaterial(s);
                else straightStrand->setSharedMaterial(s);
            }
            // Set after the copy, which brings m's own _MainTex along and would overwrite it.
            s->setTexture("_MainTex", mainTex);
        };
        MaterialPtr freeStraight;

        // Used by styles 4 and 5 only. For strand 3 style 4 gives 1 + 3 / 2 = 2, and style 5 gives
        // 3.
        const int patterned = style == 4 ? balayageColor(i) : oneTwoColor(i);
        switch (style) {
        case 1:
            if (free) {
                // Taken before f gets its final shininess below, so this copy keeps the value of
                // the painted material.
                freeStraight = copyOf(kAlphaClipShader, f);
                break;
            }
            m.setTexture("_MainTex", hairTexture);
            m.setTexture("_HairMask", global);
            color(m, "_MaskColor", 1);
            dressStraight(text_straightHair, false);
            setLoaded(*f, "_MainTex", white);
            f->setTexture("_HairMask", global);
            color(*f, "_MaskColor", 1);
            break;
        case 2:
            setLoaded(m, "_MainTex", baseColorTexture);
            m.setTexture("_HairMask", ombre);
            color(m, "_BaseHairColor", 0);
            color(m, "_MaskColor", 1);
            // Written out rather than using dressStraight, because the texture here is loaded and
            // may be missing; s then keeps the one copied from m.
            s->copyPropertiesFrom(m);
            s->setFloat("_Shininess", 0.5f);
            if (straightStrand) straightStrand->setSharedMaterial(s);
            setLoaded(*s, "_MainTex", straightBaseTexture);
            setLoaded(*f, "_MainTex", washingBase);
            color(*f, "_MaskColor", 1);
            f->setTexture("_HairMask", ombre);
            break;
        case 3:
            m.setTexture("_HairMask", sombre);
            color(m, "_BaseHairColor", 1);
            color(m, "_MaskColor", 2);
            m.setTexture("_MainTex", hairTexture);
            dressStraight(text_straightHair, true);
            setLoaded(*f, "_MainTex", white);
            color(*f, "_BaseHairColor", 1);
            color(*f, "_MaskColor", 2);
            // The final model shows the gradient through the ombre mask, not the colouring one.
            f->setTexture("_HairMask", ombre);
            break;
        case 4:
        case 5: {
            // The mask is the only fixed difference between the two styles; the colour per strand
            // is already in patterned.
            const Texture* mask = style == 4 ? ballayge : oneTwo;
            m.setTexture("_HairMask", mask);
            color(m, "_BaseHairColor", 0);
            color(m, "_MaskColor", patterned);
            m.setTexture("_MainTex", hairTexture);
            // These two masks are drawn for the other hair texture.
            dressStraight(straight ? text_messyHair : text_straightHair, false);
            setLoaded(*f, "_MainTex", white);
            color(*f, "_BaseHairColor", 0);
            f->setTexture("_HairMask", mask);
            color(*f, "_MaskColor", patterned);
            break;
        }
        case 6:
            m.setTexture("_HairMask", halfNhalf);
            color(m, "_BaseHairColor", 2);
            color(m, "_MaskColor", 1);
            m.setTexture("_MainTex", hairTexture);
            m.setFloat("_Shininess", 0.5f);
            dressStraight(text_straightHair, false);
            setLoaded(*f, "_MainTex", white);
            color(*f, "_BaseHairColor", 2);
            f->setTexture("_HairMask", halfNhalf);
            color(*f, "_MaskColor", 1);
            break;
        default: break;
        }

        // Runs after the switch so that it reaches the material just assigned, and also covers a
        // strand whose style has no recipe.
        if (straightStrand)
            if (MaterialPtr shared = straightStrand->sharedMaterial()) shared->setFloat("_NStrength", 0);
        // Has to stay ahead of the free painting branch, whose half-opaque copies take this value
        // over from f.
        f->setFloat("_Shininess", 0.85f);

        if (free) {
            if (data) {
                if (freeStraight)
                    if (Renderer* r = rendererOf(data->freePaintStraightHair)) {
                        r->setMaterial(freeStraight);
                        freeStraight->setFloat("_NStrength", 0.1f);
                    }
                for (GameObject* o : {data->freePaintStraightning1, data->freePaintStraightning2})
                    if (Renderer* r = rendererOf(o)) {
                        // Each of the two objects gets its own copy, so the half opacity does not
                        // reach f, which the final model shows at full opacity.
                        MaterialPtr half = copyOf(kAlphaClipShader, f);
                        half->setFloat("_Opacity", 0.5f);
                        r->setMaterial(std::move(half));
                    }
            }
            // f is given away here, so the copies above have to be made first.
            if (Renderer* r = rendererOf(_finalHair.get())) r->setMaterial(std::move(f));
            return;
        }
        if (Renderer* r = strandRenderer(_finalHair.get(), i)) r->setMaterial(std::move(f));
    }
}

void WashingStep::OnShampooDone() {
    if (cameraManager) cameraManager->SetCam3_washing();
    // The shampoo model goes in the same call that shows the final one, so the two are not left
    // standing together.
    if (GameObject* old = _washingHair.get()) gameObject()->engine().destroy(old);
    setShown(hairHolder_afterBlend, true);
    ShowMessages1();
    sequence()
        .then([this] {
            // Only the free painting model is faded: its threshold is 0 at first and becomes 1 two
            // seconds later, by which time the shower hand, due after one second, has been shown.
            if (!InputManager::FreePainting()) return;
            GameObject* hair = _finalHair.get();
            if (GradualFade* fade = hair ? hair->getComponent<GradualFade>() : nullptr) {
                fade->threshold = 0;
                // Holds a reference to this very model instead of reading _finalHair later, so a
                // model spawned for the next customer in the meantime is not touched.
                invoke(2.0f, [final = _finalHair] {
                    if (GameObject* h = final.get())
                        if (GradualFade* g = h->getComponent<GradualFade>()) g->threshold = 1;
                });
            }
        })
        .wait(1.0f)
        .then([this] { setShown(showerHand, true); })
        .wait(1.0f)
        .wait(1.0f)
        .start();
}

// The waits add up: glitter at 0.4 s, the message at 0.9 s, and the end of the shower at 2.9 s.
void WashingStep::OnShowerDone() {
    sequence()
        .wait(0.4f)
        .then([this] { setShown(glitter, true); })
        .wait(0.5f)
        .then([this] { ShowMessages2(); })
        .wait(1.0f)
        .wait(1.0f)
        .then([this] {
            setShown(showerHand, false);
            // VIP levels finish the phase here and never show the button, so they also skip the
            // interstitial that StepCompleted would request.
            if (Progress::Instance().IS_VIP_LEVEL()) {
                if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
                return;
            }
            setShown(nextBtn, true);
        })
        .start();
}

void WashingStep::StepCompleted() {
    setShown(nextBtn, false);
    // The callback may run after this step is gone, so it holds a Ref to check instead of a bare
    // this, together with the number of the current showing.
    Services::ads().ShowInterstitial("postWashing", [self = Ref<WashingStep>(this), showing = mShowing] {
        if (WashingStep* s = self.get()) s->AdFinished(showing);
    });
}

void WashingStep::AdFinished(std::uint64_t showing) {
    // The answer may come after the customer was abandoned, even once the next one is in: then it
    // ends nothing.
    if (showing != mShowing || !gameObject()->activeInHierarchy()) return;
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

namespace {
void showOne(const std::vector<GameObject*>& list) {
    // Checked first because an empty list has no valid index to draw.
    if (list.empty()) return;
    setShown(list[static_cast<std::size_t>(Random::range(0, static_cast<int>(list.size())))], true);
}
} // namespace

void WashingStep::ShowMessages1() { showOne(endMessages1); }
void WashingStep::ShowMessages2() { showOne(endMessages2); }

} // namespace tressel
