/*
 * Prepares the hair meshes for the next customer's request. InitialSetup shows and hides meshes,
 * settles which one is trimmed, painted and straightened and which texture folders apply, collects
 * the trimming waypoints, and ends by calling ApplyBaseColors. That method works from those
 * choices, so it must run after they are made. The strand counters are picked by the same request,
 * straight or messy.
 */
#include "hair/HairData.h"

#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "progression/Progress.h"
#include "services/InputManager.h"
#include "shared/PhaseController.h"

namespace tressel {

namespace {

constexpr const char* kStraightFolder = "Prefab/Hair/BaseColors/Straight/";
constexpr const char* kMessyFolder = "Prefab/Hair/BaseColors/Messy/";
constexpr const char* kCutPartStraightFolder = "Prefab/Hair/BaseColors/CutPartStraight/";
constexpr const char* kCutPartMessyFolder = "Prefab/Hair/BaseColors/CutPartMessy/";


// Missing or not a texture: none, which is then set as is.
const Texture* baseTexture(const std::string& folder, BaseColor color) {
    // The texture's name is the enumerator's own name, so renaming a BaseColor value changes the
    // path that is loaded.
    return Resources::load<Texture>(folder + std::string(EnumName(color)));
}

Renderer* rendererOf(const GameObject* o) { return o ? o->getComponent<Renderer>() : nullptr; }

GameObject* strandOf(const GameObject* mesh, int index) {
    return mesh ? mesh->child(static_cast<std::size_t>(index)) : nullptr;
}

// Changes the material in place, so other renderers holding the same material show the new texture
// too.
void setSharedTexture(Renderer* r, const char* property, const Texture* texture) {
    if (!r || !r->sharedMaterial()) return;
    r->sharedMaterial()->setTexture(property, texture);
}

// A fresh opaque material carrying every property of the renderer's current one.
void makeOpaque(Renderer* r) {
    // The renderer gets a material of its own; others that shared the old one keep it unchanged.
    if (!r) return;
    MaterialPtr opaque = Material::create(HairData::kOpaqueShader);
    if (const MaterialPtr& current = r->sharedMaterial()) opaque->copyPropertiesFrom(*current);
    r->setSharedMaterial(std::move(opaque));
}

void setStartingTextures(const GameObject* o, const Texture* texture) {
    if (!o) return;
    for (PaintableTexture* p : o->getComponents<PaintableTexture>())
        if (p->group == 0) p->startingTexture = texture;
}

// An index outside 0 to kStrands - 1 reads as 0 instead of reaching past the array.
int counterAt(const std::array<int, HairData::kStrands>& counters, int index) {
    if (index < 0 || index >= HairData::kStrands) return 0;
    return counters[static_cast<std::size_t>(index)];
}

} // namespace

void HairData::InitialSetup() {
    mPlayPhasesControl = gameObject()->engine().findObjectOfType<PhaseController>(true);
    const Progress& progress = Progress::Instance();
    request = progress.GetNextCustomerRequest();

    location_straight = kStraightFolder;
    setShown(messyHair, false);
    setShown(straightHair, false);

    const bool free = InputManager::FreePainting();
    if (request.isStraightHair) {
        setShown(trimHairStraight.get(), true);
        setShown(messyHair, false);
        _meshToTrim = trimHairStraight;
        // Without free painting, straight hair is painted on the same mesh that is later set as
        // the one to straighten.
        _meshToPaint = free ? freePaint : straightHair;
        setShown(_meshToPaint, true);
        setShown(messyHair, false);
        location = kStraightFolder;
        locationCutPart = kCutPartStraightFolder;
    } else {
        setShown(trimHairMessy.get(), true);
        setShown(straightHair, false);
        _meshToTrim = trimHairMessy;
        if (free) {
            _meshToPaint = freePaint;
            setShown(freePaint, true);
            setShown(staticPatchHair, false);
        } else {
            _meshToPaint = messyHair;
            setShown(messyHair, true);
        }
        location = kMessyFolder;
        locationCutPart = kCutPartMessyFolder;
    }
    _meshToStraight = straightHair;

    // The trimming mesh shows only while trimming can still come for this customer.
    const bool noTrimming = request.isTrimming == 0 && !progress.IS_VIP_LEVEL();
    // With no controller found, the customer counts as still in the first phase. From phase 1 on
    // the mesh is hidden even if trimming was requested.
    const bool pastFirstPhase = mPlayPhasesControl && mPlayPhasesControl->CurrentPhaseNumber() >= 1;
    if (noTrimming || pastFirstPhase) setShown(_meshToTrim.get(), false);
    setShown(blinkingLine, false);

    // Cleared first, so a repeated setup does not add to the previous customer's waypoints. A
    // hidden trimming mesh still supplies its children here.
    positions.clear();
    if (GameObject* cut = _meshToTrim.get())
        for (GameObject* waypoint : cut->children())
            if (!waypoint->destroyed()) positions.emplace_back(waypoint);

    ApplyBaseColors();
}

// Goes strand by strand, then gives the trimming mesh and the static patch their textures. In free
// painting each pass sets the same textures on the one freePaint mesh, so repeating it changes
// nothing.
void HairData::ApplyBaseColors() {
    const BaseColor base = request.baseColor;
    const bool free = InputManager::FreePainting();
    for (int i = 0; i < kStrands; ++i) {
        GameObject* strand = strandOf(_meshToPaint, i);
        if (request.isColoring == 0) {
            if (free) {
                // Free painting without colouring: the free-paint mesh gets an opaque material
                // and no base colour at all.
                makeOpaque(rendererOf(freePaint));
                // Leaves the whole method on the first pass, so the trimming mesh and the static
                // patch keep their textures as well.
                return;
            }
            // Done before the texture is set below, so that it lands in the strand's new material
            // and not in one shared with others.
            makeOpaque(rendererOf(strand));
        }
        // Ironing ends in straight hair, so these strands take the straight folder even when the
        // customer arrives with messy hair.
        if (request.isIroning == 1)
            setSharedTexture(rendererOf(strandOf(straightHair, i)), "_MainTex", baseTexture(location_straight, base));
        GameObject* painted = free ? freePaint : strand;
        // The material and the paint start from different folders: for messy hair, the material's
        // texture comes from CutPartMessy and the starting texture from Messy.
        setSharedTexture(rendererOf(painted), "_MainTex", baseTexture(locationCutPart, base));
        setStartingTextures(painted, baseTexture(location, base));
    }
    setSharedTexture(rendererOf(_meshToTrim.get()), "_MainTex", baseTexture(locationCutPart, base));
    setSharedTexture(rendererOf(staticPatchHair), "_MainTex", baseTexture(location, base));
}

int HairData::ReturnTopStrandCntr(int index) const {
    return counterAt(request.isStraightHair ? topStrandStraightCntr : topStrandCntr, index);
}

int HairData::ReturnBottomStrandCntr(int index) const {
    return counterAt(request.isStraightHair ? bottomStrandStraightCntr : bottomStrandCntr, index);
}

} // namespace tressel
