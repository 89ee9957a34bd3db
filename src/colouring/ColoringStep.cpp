/*
 * Runs colouring as a chain of timed calls around one polled measurement. A style pick replaces
 * the hair and resets the counts; the first colour pick schedules OnNextStrand, which lowers the
 * finished group, lifts the next and sets the texel total to reach. Outside free painting,
 * PaintDelay then turns painting on for that group. OnMeshPaint compares the painted count with
 * the total until it passes 95 %, sets strandPaintDone and schedules OnNextStrand again. That flag
 * holds measuring and Brush still until a colour is picked or the step is reset. When no group is
 * left, MoveToNextStep hands the materials over.
 */
#include "colouring/ColoringStep.h"

#include "colouring/ColoringUi.h"
#include "hair/HairData.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "services/HapticsManager.h"
#include "services/InputManager.h"
#include "shared/PhaseController.h"

#include <charconv>
#include <string>

namespace tressel {

Event<> ColoringStep::colorStarted;
Event<> ColoringStep::colorFinished;

void ColoringStep::ResetShared() {
    colorStarted.clear();
    colorFinished.clear();
    onColoringDone.clear();
}

namespace {

// Added per frame, not per second: a lift needs 34 frames to pass 100, about 0.57 s at 60 frames a
// second and 1.13 s at 30.
constexpr float kLiftStep = 3.0f;
constexpr int kStrands = 6;

// The tolerance is a distance of 0.00001 over all four channels, while one 8-bit step in a single
// channel is about 0.0039, so rounding is forgiven but neighbouring 8-bit colours stay different.
bool sameColor(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void setAnimatorBool(GameObject* o, const char* name, bool value) {
    if (Animator* a = o ? o->getComponent<Animator>() : nullptr) a->SetBool(name, value);
}

} // namespace

std::vector<std::vector<int>> ColoringStep::Groups(int styleType) {
    switch (styleType) {
    case 1:
    case 2:
    case 3: return {{0, 1, 2, 3, 4, 5}};
    case 4: return {{0, 1}, {2, 3}, {4, 5}};
    case 5: return {{0}, {1, 2}, {3, 4}, {5}};
    case 6: return {{0, 1, 2}, {3, 4, 5}};
    default: return {};
    }
}

// ---- reading the scene ----

HairData* ColoringStep::Hair() const {
    GameObject* hair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR.get() : nullptr;
    return hair ? hair->getComponent<HairData>() : nullptr;
}

GameObject* ColoringStep::Strand(int index) const {
    HairData* h = Hair();
    return h && h->_meshToPaint ? h->_meshToPaint->child(static_cast<std::size_t>(index)) : nullptr;
}

bool ColoringStep::FreePainting() const { return InputManager::mInstance && InputManager::mInstance->isFreePainting == 1; }

int ColoringStep::StyleType() const { return Progress::Instance().COLOR_STYLE_TYPE(); }

float ColoringStep::PaintRadius() const { return FreePainting() ? 0.08f : 0.12f; }

// Styles up to 3 ignore the index. For the others an index outside the groups gives an empty list,
// and the callers' loops then do nothing; that covers a PaintDelay still pending when ClearData
// sets noOfPull back to 0, which asks for group -1.
std::vector<int> ColoringStep::LiftGroup(int groupIndex) const {
    const int style = StyleType();
    if (style <= 3) return {0, 1, 2, 3, 4, 5};
    const auto groups = Groups(style);
    if (groupIndex < 0 || groupIndex >= static_cast<int>(groups.size())) return {};
    return groups[static_cast<std::size_t>(groupIndex)];
}

// Steps from one group's first strand to the next one's, starting at the negative cursor set by
// ClearData: style 5 goes from -1 by 1, 1, 2 and 2 to strands 0, 1, 3 and 5.
int ColoringStep::CursorStep(int groupIndex) const {
    switch (StyleType()) {
    case 4: return 2;
    case 5: return groupIndex < 2 ? 1 : 2;
    case 6: return 3;
    default: return 1;
    }
}

void ColoringStep::SetLift(const std::vector<int>& strands, float weight) const {
    // The split at style 3 must match the one in PickStyle, which loads Type1 hair up to 3 and
    // Type2 hair above it; the two use different blend shapes for the lift.
    const int shape = StyleType() <= 3 ? 1 : 2;
    for (int i : strands)
        if (GameObject* s = Strand(i))
            if (auto* r = s->getComponent<SkinnedMeshRenderer>()) r->setBlendShapeWeight(shape, weight);
}

// The group's hand is the one of its last strand.
void ColoringStep::SetHandPull(const std::vector<int>& strands, bool pull) {
    if (strands.empty()) return;
    const auto hand = static_cast<std::size_t>(strands.back());
    GameObject* h = hand < pullHands.size() ? pullHands[hand] : nullptr;
    if (pull) setShown(h, true);
    setAnimatorBool(h, "handPull", pull);
}

void ColoringStep::SetPaintable(int strand, bool on) const {
    if (GameObject* s = Strand(strand))
        if (auto* p = s->getComponent<Paintable>()) p->setEnabled(on);
}

// The strands share one mask, set on at most the first two paintable textures of each. Style 3
// comes here twice, so the bottom mask replaces the top one between its divisions.
void ColoringStep::PutMask(const Texture* mask) {
    for (int i = 0; i < kStrands; ++i) {
        GameObject* s = Strand(i);
        if (!s) continue;
        const auto textures = s->getComponents<PaintableTexture>();
        for (std::size_t k = 0; k < textures.size() && k < 2; ++k) textures[k]->localMask = mask;
    }
}

void ColoringStep::AddTopMaskOnHair() { PutMask(topMask); }
void ColoringStep::AddBottomMaskOnHair() { PutMask(bottomMask); }

void ColoringStep::SetOutline(GameObject* messy, GameObject* straight, bool shown) const {
    setShown(request.isStraightHair ? straight : messy, shown);
}

// ---- enabling and reset ----

void ColoringStep::MyEnable() {
    // One measurement however often the screen enables the step.
    if (mMeasurement) cancelInvoke(mMeasurement);
    mMeasurement = invokeRepeating(0.02f, 0.01f, [this] { OnMeshPaint(); });
    // Has to come before the outline: it fetches the request that the condition and SetOutline
    // read, and sets noOfDivision to 0, without which ShowOutline would skip style 3.
    ClearData();
    if (!(request.isStyleInRequest && StyleType() == 1)) ShowOutline();
}

void ColoringStep::ClearData() {
    list_selectedColors.clear();
    const int style = StyleType();
    setShown(type1_colliders, style < 4);
    setShown(type2_colliders, style >= 4);

    Color base = Color::white();
    if (HairData* h = Hair()) {
        GameObject* source = nullptr;
        if (FreePainting()) {
            h->InitialSetup();
            source = h->freePaint;
        } else {
            source = Strand(0);
        }
        if (Renderer* r = source ? source->getComponent<Renderer>() : nullptr)
            if (MaterialPtr m = r->sharedMaterial()) base = m->getColor("_BaseHairColor");
    }
    // Entry 0 is the hair's own base colour, or white when no material is found, so the picks
    // appended by InterstitialCallback start at entry 1.
    list_selectedColors.push_back(base);

    noOfPull = noOfRelease = noOfDivision = 0;
    strandPaintDone = false;
    count = 0;
    firstPull = true;
    isFirstColor = true;
    TOPPIXEL = 0;
    lastCount = 0;
    isLastColorSame = false;
    // The counters belong to the hair of the customer before.
    counters.clear();
    mEnding = false;

    setShown(paintTray, false);
    if (progressBar) progressBar->fillAmount = 0;

    const int cursor = style == 4 ? -2 : style == 5 ? -1 : style == 6 ? -3 : 0;
    curr_pullStrand = curr_releaseStrand = cursor;

    for (GameObject* hand : pullHands) setShown(hand, false);
    request = Progress::Instance().GetNextCustomerRequest();
    ClearMessages();
}

void ColoringStep::ShowOutline() {
    if (FreePainting()) return;
    HairData* h = Hair();
    if (!h) return;
    switch (StyleType()) {
    case 1: SetOutline(h->outlineFull, h->outlineFullStraight, true); break;
    case 2: SetOutline(h->outlineBot, h->outlineBotStraight, true); break;
    case 3:
        if (noOfDivision == 0) SetOutline(h->outlineTop, h->outlineTopStraight, true);
        break;
    default: break;
    }
}

// ---- choices ----

void ColoringStep::LoadHair(const char* folder) {
    if (!mPlayPhasesControl) return;
    Engine& engine = gameObject()->engine();
    if (GameObject* old = mPlayPhasesControl->CURR_HAIR.get()) engine.destroy(old);
    const std::string path = std::string(folder) + std::string(EnumName(Progress::Instance().CURRENT_HAIRCUT()));
    mPlayPhasesControl->CURR_HAIR = engine.instantiate(path, mPlayPhasesControl->hairHolder);
}

void ColoringStep::PickStyle(int txtStyle) {
    if (txtStyle < 0 || txtStyle >= EnumCount<HairStyle>) return;
    // The swatch value counts from 0 and the style from 1: value 2 becomes style 3 and loads Type1
    // hair, value 3 becomes style 4 and loads Type2, unless free painting asks for Type1 whatever
    // the style.
    Progress::Instance().SetCOLOR_STYLE_TYPE(txtStyle + 1);
    const bool type1 = FreePainting() || txtStyle + 1 <= 3;
    LoadHair(type1 ? "Prefab/Hair/HairCut/Type1/" : "Prefab/Hair/HairCut/Type2/");
    if (coloringUi) coloringUi->OnStylePicked();
    ClearData();
    ShowOutline();
}

void ColoringStep::SpawnType1() { LoadHair("Prefab/Hair/HairCut/Type1/"); }

void ColoringStep::PickColor(Text* id) {
    if (!id) return;
    int c = -1;
    const std::string& text = id->text;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), c);
    // The whole label must be a number in range, so an empty one, "3a" or " 3" returns before any
    // state has changed, and the cast below gets a value under the count.
    if (ec != std::errc() || end != text.data() + text.size() || c < 0 || c >= EnumCount<HairColor>) return;
    const auto colour = static_cast<HairColor>(c);

    strandPaintDone = false;
    isLastColorSame = false;
    if (paint) paint->radius = PaintRadius();
    const bool sombre = StyleType() == 3;
    // lastColor survives ClearData, so the first pick may match an earlier customer's colour or
    // the initial one. That changes nothing in the top division: TOPPIXEL is still 0, so nothing
    // is subtracted.
    if (sombre && colour == lastColor) isLastColorSame = true;
    selectedColor = Progress::GetHairHexColor(colour);
    if (sombre) lastColor = colour;
    if (paint) paint->color = selectedColor;
    if (FreePainting()) {
        if (paintForehead1) paintForehead1->color = selectedColor;
        if (paintForehead2) paintForehead2->color = selectedColor;
    } else if (Animator* tray = paintTray ? paintTray->getComponent<Animator>() : nullptr) {
        tray->SetTrigger("colorChange");
    }
    list_color.clear();
    GameObject* swatch = id->gameObject()->parent();
    if (ColorMarker* marker = swatch ? swatch->getComponent<ColorMarker>() : nullptr) list_color.emplace_back(marker);
    InterstitialCallback();
}

void ColoringStep::InterstitialCallback() {
    // Only the first pick starts the chain; later ones just change the colour, since OnNextStrand
    // is then scheduled by OnMeshPaint or EndFreePainting. Another call from here would lower the
    // group just lifted.
    if (isFirstColor) {
        isFirstColor = false;
        setShown(paintTray, true);
        setShown(tutorial, true);
        invoke(0.1f, [this] { OnNextStrand(); });
    }
    if (coloringUi) coloringUi->OnColorPicked();
    list_selectedColors.push_back(selectedColor);
    if (sameColor(selectedColor, Progress::GetHairHexColor(request.hairColor)) && mPlayPhasesControl)
        ++mPlayPhasesControl->starRatingCounter;
    if (FreePainting()) ApplyBrushTipColor();
}

void ColoringStep::ApplyBrushTipColor() {
    if (Renderer* r = brushTip ? brushTip->getComponent<Renderer>() : nullptr)
        if (MaterialPtr m = r->material()) m->setColor("_BaseColor", selectedColor);
}

// ---- groups ----

void ColoringStep::OnNextStrand() {
    if (paint) paint->radius = PaintRadius();
    const int style = StyleType();
    const bool free = FreePainting();
    HairData* hair = Hair();

    // Lower the group before.
    if (firstPull) {
        firstPull = false;
    } else {
        // Lowering lags lifting by one call, and the last call lowers without lifting: style 4
        // lifts on calls 1 to 3 and lowers on calls 2 to 4. Style 3 lifts once for two divisions,
        // so its lowering waits until both are done.
        const bool toLower = ((style == 1 || style == 2) && noOfRelease == 0) || (style == 3 && noOfDivision >= 2) ||
                             (style == 4 && noOfRelease < 3) || (style == 5 && noOfRelease < 4) ||
                             (style == 6 && noOfRelease < 2);
        if (toLower) {
            curr_releaseStrand += CursorStep(noOfRelease);
            ++noOfRelease;
            releaseStrand = true;
            release_blend_weight = 100;
            if (!free) {
                SetHandPull(LiftGroup(noOfRelease - 1), false);
                if (style <= 3 && hair) {
                    SetOutline(hair->outlineBot, hair->outlineBotStraight, false);
                    if (style == 1) SetOutline(hair->outlineFull, hair->outlineFullStraight, false);
                }
            }
            const bool groupLeft = (style == 4 && noOfRelease <= 2) || (style == 5 && noOfRelease <= 3) ||
                                   (style == 6 && noOfRelease <= 1);
            if (groupLeft && coloringUi) coloringUi->OnNextStrand();
        }
    }

    // Lift the next group and take its texel total.
    auto lift = [&] {
        curr_pullStrand += CursorStep(noOfPull);
        ++noOfPull;
        pullStrand = true;
        if (!free) SetHandPull(LiftGroup(noOfPull - 1), true);
    };
    // Counts each half on its own because a style may need only one: style 1 sums both halves of
    // all six strands, style 2 the bottoms, style 3 the tops and then the bottoms, and styles 4 to
    // 6 both halves of one group.
    auto total = [&](const std::vector<int>& strands, bool top, bool bottom) {
        float sum = 0;
        if (hair)
            for (int i : strands) {
                if (top) sum += static_cast<float>(hair->ReturnTopStrandCntr(i));
                if (bottom) sum += static_cast<float>(hair->ReturnBottomStrandCntr(i));
            }
        return sum;
    };
    const std::vector<int> all{0, 1, 2, 3, 4, 5};
    if ((style == 1 || style == 2) && noOfPull == 0) {
        lift();
        // The free-painting mesh is one sheet standing in for the six strands, with texels of its
        // own: measured against the strands' totals its bar would stop at a fraction.
        TOTALPIXEL = free ? VisibleTexels() : total(all, style == 1, true);
        if (!free && hair) {
            if (style == 1) SetOutline(hair->outlineFull, hair->outlineFullStraight, true);
            else SetOutline(hair->outlineBot, hair->outlineBotStraight, true);
        }
        if (style == 2) AddBottomMaskOnHair();
    } else if (style == 3 && noOfDivision < 2) {
        count = lastCount = 0;
        if (noOfDivision == 0) {
            lift();
            TOTALPIXEL = total(all, true, false);
            AddTopMaskOnHair();
            if (!free && hair) SetOutline(hair->outlineTop, hair->outlineTopStraight, true);
        } else {
            // No lift happens in this division, so update would not raise the event.
            colorStarted.raise();
            TOTALPIXEL = total(all, false, true);
            AddBottomMaskOnHair();
            if (coloringUi) coloringUi->OnNextStrand();
            if (!free && hair) {
                SetOutline(hair->outlineTop, hair->outlineTopStraight, false);
                SetOutline(hair->outlineBot, hair->outlineBotStraight, true);
            }
        }
        ++noOfDivision;
    } else if (style >= 4 && style <= 6 && noOfPull < static_cast<int>(Groups(style).size())) {
        lift();
        TOTALPIXEL = total(LiftGroup(noOfPull - 1), true, true);
        // A colour picked before the group's strands are switched on must not measure the
        // group before: its count and counters would complete this group unpainted.
        count = lastCount = 0;
        counters.clear();
        for (int i : LiftGroup(noOfPull - 1))
            if (GameObject* s = Strand(i))
                if (auto* c = s->getComponent<ColorCounter>()) counters.emplace_back(c);
        if (style == 5) {
            if (free) {
                if (hair && hair->_meshToPaint)
                    if (auto* p = hair->_meshToPaint->getComponent<Paintable>()) p->setEnabled(false);
            } else {
                // Style 5 stops paint on all strands at once; otherwise the group before would
                // keep taking it until PaintDelay a second later, as in styles 4 and 6.
                for (int i = 0; i < kStrands; ++i) SetPaintable(i, false);
            }
        }
    } else {
        MoveToNextStep();
        return;
    }
    invoke(1.0f, [this] { PaintDelay(); });
    pull_blend_weight = 0;
}

void ColoringStep::update() {
    const bool free = FreePainting();
    if (pullStrand) {
        pull_blend_weight += kLiftStep;
        if (!free) {
            // The weights applied are 3, 6 and so on to 99; 102 ends the lift and raises
            // colorStarted once. Lowering runs from 97 down to 1 and ends at -2.
            if (pull_blend_weight <= 100) {
                SetLift(LiftGroup(noOfPull - 1), pull_blend_weight);
            } else {
                pullStrand = false;
                colorStarted.raise();
            }
        }
    }
    if (releaseStrand) {
        release_blend_weight -= kLiftStep;
        if (!free) {
            if (release_blend_weight >= 0) SetLift(LiftGroup(noOfRelease - 1), release_blend_weight);
            else releaseStrand = false;
        }
    }
}

void ColoringStep::PaintDelay() {
    count = lastCount = 0;
    if (progressBar) progressBar->fillAmount = 0;
    if (FreePainting()) return;
    for (int i = 0; i < kStrands; ++i) SetPaintable(i, false);
    counters.clear();
    for (int i : LiftGroup(noOfPull - 1)) {
        SetPaintable(i, true);
        if (GameObject* s = Strand(i))
            if (auto* c = s->getComponent<ColorCounter>()) counters.emplace_back(c);
    }
}

std::vector<ColorCounter*> ColoringStep::MeasuredCounters() const {
    std::vector<ColorCounter*> out;
    for (const Ref<ColorCounter>& c : counters)
        if (c) out.push_back(c.get());
    // Tests the stored list, not the result: when the listed counters have been destroyed, the
    // answer is none instead of every counter the engine finds.
    if (counters.empty()) out = gameObject()->engine().findObjectsOfType<ColorCounter>();
    return out;
}

float ColoringStep::VisibleTexels() const {
    float n = 0;
    for (ColorCounter* c : MeasuredCounters()) n += static_cast<float>(c->visible());
    return n;
}

void ColoringStep::OnMeshPaint() {
    if (strandPaintDone) return;
    float s = 0;
    if (!list_color.empty()) {
        const std::vector<ColorCounter*> using_ = MeasuredCounters();
        for (const Ref<ColorMarker>& marker : list_color)
            if (marker)
                for (ColorCounter* c : using_) s += static_cast<float>(c->count(*marker));
    }
    // A sum below what was already reached is ignored, so switching colour halfway holds the bar:
    // with 400 texels counted, the new colour moves it only once it covers 400 itself.
    if (s >= count && TOTALPIXEL > 0) {
        // When style 3 uses one colour for both divisions, the top's texels still match the marker
        // and must come off: with a top total of 1000, 1400 matching now and a bottom total of
        // 800, the bar shows 400 / 800, or half.
        if (isLastColorSame) s -= TOPPIXEL;
        count = s;
    }
    if (TOTALPIXEL <= 0) return;
    if (progressBar) progressBar->fillAmount = count / TOTALPIXEL;
    if (count / TOTALPIXEL > 0.95f) {
        // Until OnNextStrand or a colour pick restores the radius, further paint lands with 5
        // instead of 0.12, which can fill in the last few per cent still bare.
        if (paint) paint->radius = FreePainting() ? 0.08f : 5.0f;
        if (progressBar) progressBar->fillAmount = 1;
        if (StyleType() == 3) TOPPIXEL = TOTALPIXEL;
        // Makes the following measurements return at once; otherwise each one, 0.01 s apart, would
        // schedule another OnNextStrand during the coming second and run through the remaining
        // groups.
        strandPaintDone = true;
        invoke(1.0f, [this] { OnNextStrand(); });
        colorFinished.raise();
    }
    if (lastCount < count && hapticsManager && !hapticsManager->isVibrating) {
        hapticsManager->isVibrating = true;
        hapticsManager->VibrateStart();
    }
    lastCount = count;
}

// ---- the end ----

void ColoringStep::MoveToNextStep() {
    // The next-group operation may run twice (a pending call and a control, or the done control
    // tapped twice): the end comes once, so the phase is never finished twice.
    if (mEnding) return;
    mEnding = true;
    ShowMessages();
    sequence()
        .wait(2.0f)
        .then([this] {
            std::vector<MaterialPtr> materials;
            HairData* hair = Hair();
            const bool free = FreePainting();
            // Six entries are sent whatever is found: a missing strand leaves a null in its place
            // so that the index stays the strand's, and free painting repeats the sheet's
            // material.
            for (int i = 0; i < kStrands; ++i) {
                GameObject* source = free ? (hair ? hair->_meshToPaint : nullptr) : Strand(i);
                Renderer* r = source ? source->getComponent<Renderer>() : nullptr;
                materials.push_back(r ? r->material() : nullptr);
            }
            // Raised before StepCompleted, which may finish the phase within the same call, so
            // listeners have the materials by then.
            onColoringDone.raise(materials);
            if (free) StepCompleted();
            else setShown(nextBtn, true);
        })
        .start();
}

void ColoringStep::EndFreePainting() {
    // Before the first colour nothing is lifted yet: ending now would lift the sheet instead, and
    // the first colour picked afterwards would end colouring with nothing painted.
    if (isFirstColor) return;
    // Stops the measuring, which could otherwise pass 95 % in the coming second and schedule a
    // second OnNextStrand.
    strandPaintDone = true;
    colorFinished.raise();
    invoke(1.0f, [this] { OnNextStrand(); });
}

void ColoringStep::StepCompleted() {
    setShown(nextBtn, false);
    const Progress& p = Progress::Instance();
    if (p.IS_VIP_LEVEL() || p.CurrentLevel() < 2) {
        if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
        return;
    }
    // The Ref goes empty if the step is destroyed, and the captured number tells showings apart:
    // an answer from showing 4 is dropped once onEnable has made it 5.
    Services::ads().ShowInterstitial("postColoring", [self = Ref<ColoringStep>(this), showing = mShowing] {
        if (ColoringStep* s = self.get()) s->AdFinished(showing);
    });
}

void ColoringStep::onEnable() { ++mShowing; }

void ColoringStep::AdFinished(std::uint64_t showing) {
    // The answer may come after the customer was abandoned, even once the next one is in: then it
    // ends nothing.
    if (showing != mShowing || !gameObject()->activeInHierarchy()) return;
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

void ColoringStep::ShowMessages() {
    if (endMessages.empty()) return;
    setShown(endMessages[static_cast<std::size_t>(Random::range(0, static_cast<int>(endMessages.size())))], true);
}

void ColoringStep::ClearMessages() {
    for (std::size_t i = 0; i < endMessages.size() && i < 3; ++i) setShown(endMessages[i], false);
}

} // namespace tressel
