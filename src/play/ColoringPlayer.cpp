/*
 * Each act looks at the colouring screen afresh and does the first thing that applies: choose a
 * mode, tap Next, choose a style, choose a colour, or move the brush. The brush follows a held
 * finger, whose state (mHolding, mPointer, mPath) lasts from one act to the next, so a branch that
 * wants to tap lifts the finger first. The visit's leanings are drawn from the seeded choices in
 * begin, which has to run before the first act because it also clears what the last visit left.
 */
#include "play/ColoringPlayer.h"

#include "colouring/ColoringStep.h"
#include "colouring/ColoringUi.h"
#include "colouring/MoveTool.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Painting.h"
#include "platform/Renderer.h"
#include "platform/Ui.h"
#include "play/Controls.h"
#include "progression/Progress.h"
#include "services/InputManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace tressel {

namespace {

using playing::usable;
using playing::shown;

// Gives -1 when the "id" child, its text or a leading number is missing, since from_chars leaves v
// untouched when it fails. Text after the digits is ignored, so "12a" reads as 12.
int idOf(GameObject* swatch) {
    GameObject* id = swatch ? swatch->find("id") : nullptr;
    const Text* t = id ? id->getComponent<Text>() : nullptr;
    int v = -1;
    if (t) std::from_chars(t->text.data(), t->text.data() + t->text.size(), v);
    return v;
}

// Holds bare pointers into the scene, so a list of these is built and used within one act and not
// kept.
struct Swatch {
    GameObject* object;
    int value;
    Button* press;  // what a tap at its middle presses: its own button, or the advertisement over it
    bool viaAd;
};

std::vector<Swatch> swatchesOf(GameObject* content) {
    std::vector<Swatch> out;
    if (!shown(content)) return out;
    for (GameObject* s : content->children()) {
        if (s->destroyed() || !s->activeSelf()) continue;
        // The advertisement is found by its place among the children, so this depends on the
        // swatch keeping its child order.
        GameObject* adObject = s->child(5);
        auto* ad = shown(adObject) ? adObject->getComponent<Button>() : nullptr;
        if (ad) {
            if (usable(ad)) out.push_back({s, idOf(s), ad, true});
            // While the advertisement is shown but not usable, the swatch is left out altogether;
            // its own button lies underneath and a tap there would not reach it.
            continue;
        }
        if (auto* own = s->getComponent<Button>(); usable(own)) out.push_back({s, idOf(s), own, false});
    }
    return out;
}

// The strands a player sees lifted (or the free-painting sheet), in world space as corners.
std::vector<Paintable*> paintTargets(Engine& engine) {
    std::vector<Paintable*> out;
    for (Paintable* p : Paintable::live(engine)) {
        const auto* skin = p->getComponent<SkinnedMeshRenderer>();
        // A target without a skinned mesh counts as it is. A skinned one counts once blend shape 1
        // or 2 reaches 99, so a strand at 60, still on its way, is left out.
        if (!skin || std::max(skin->getBlendShapeWeight(1), skin->getBlendShapeWeight(2)) >= 99.0f) out.push_back(p);
    }
    return out;
}

class ColoringPlayer : public PhasePlayer {
public:
    void begin(PlayContext& ctx) override {
        mHolding = false;
        mPath.clear();
        mPathIndex = 0;
        mFreePainted = false;
        mDoneTapped = false;
        // Rolls 1 to 15 of 20 go for the request (75%), 16 to 18 for another swatch (15%), and 19
        // or 20 for a locked one (10%).
        const int roll = ctx.choices.rangeInclusive(1, 20);
        mTaste = roll <= 15 ? Taste::Requested : roll <= 18 ? Taste::Other : Taste::Locked;
        // Where the screen lets the player choose (level 3 on), some paint freely.
        mChoosesFreePainting = ctx.choices.chance(0.3);
        // Made up front so that record can append to it, and so that a visit without picks still
        // reports an empty list.
        if (ctx.extra) (*ctx.extra)["picks"] = nlohmann::json::array();
    }

    void act(PlayContext& ctx) override {
        ColoringUi* ui = ctx.engine.findObjectOfType<ColoringUi>();
        ColoringStep* step = ui ? ui->coloringStep : nullptr;
        // The screen can go away while the finger is down; lifting it here keeps a press from
        // carrying over into whatever comes next.
        if (!step) return release(ctx);
        const bool free = InputManager::mInstance && InputManager::mInstance->isFreePainting == 1;

        if (shown(ui->panelColoringTypes)) {
            Button* guided = nullptr;
            Button* freePaint = nullptr;
            // The first usable button of each kind wins. The objFreePaintRv button counts as free
            // painting only when advertisements are watched, and it is never taken for the guided
            // one.
            for (Button* b : ui->panelColoringTypes->getComponentsInChildren<Button>()) {
                if (!usable(b)) continue;
                if (b->gameObject() == ui->objFreePaint || (b->gameObject() == ui->objFreePaintRv && ctx.watchAds)) {
                    if (!freePaint) freePaint = b;
                } else if (b->gameObject() != ui->objFreePaintRv && !guided) {
                    guided = b;
                }
            }
            // The leaning only decides when both modes can be tapped; with one of them usable,
            // that one is taken.
            Button* pick = mChoosesFreePainting && freePaint ? freePaint : guided ? guided : freePaint;
            if (!pick) return;
            release(ctx);
            if (ctx.extra) (*ctx.extra)["mode"] = pick == freePaint ? "free" : "guided";
            return Ui::queueTap(ctx.input, *pick);
        }
        if (step->nextBtn)
            if (auto* next = step->nextBtn->getComponent<Button>(); usable(next)) {
                // Lift now and tap on a later act, when the button is found again; a tap queued
                // under a held finger would mix two presses.
                if (mHolding) return release(ctx);
                return Ui::queueTap(ctx.input, *next);
            }
        if (shown(ui->style_selectionPanel)) {
            if (mHolding) return release(ctx);
            // A style that is not part of the request is passed as -1, which no swatch numbered 0
            // or more matches, so choose falls back to a random plain one.
            if (auto pick = choose(ctx, swatchesOf(ui->styleContent), ui->request.isStyleInRequest ? static_cast<int>(ui->request.hairStyle) : -1)) {
                record(ctx, "style", std::string(EnumName(static_cast<HairStyle>(pick->value))), pick->viaAd,
                       pick->value == static_cast<int>(ui->request.hairStyle));
                Ui::queueTap(ctx.input, *pick->press);
            }
            return;
        }
        const Animator* panelAnim = ui->color_selectionPanel ? ui->color_selectionPanel->getComponent<Animator>() : nullptr;
        // A panel with popOut set is leaving though still active. It counts as gone, so no swatch
        // is tapped on it.
        const bool panelIn = shown(ui->color_selectionPanel) && !(panelAnim && panelAnim->GetBool("popOut"));
        // Free painting takes one colour; guided colouring one for each group the panel comes back for.
        const bool wantPick = free ? step->isFirstColor : (step->isFirstColor || step->strandPaintDone);
        if (panelIn && wantPick) {
            if (mHolding) return release(ctx);
            const int requested = static_cast<int>(ui->request.hairColor);
            if (auto pick = choose(ctx, swatchesOf(ui->colorContent), requested)) {
                record(ctx, "colour", std::string(EnumName(static_cast<HairColor>(pick->value))), pick->viaAd,
                       pick->value == requested);
                Ui::queueTap(ctx.input, *pick->press);
            }
            return;
        }

        MoveTool* tool = ctx.engine.findObjectOfType<MoveTool>();
        // Free painting ends after one full pass of the path. The done button is tapped once, and
        // mDoneTapped keeps later acts from tapping it again while the screen closes.
        if (free && mFreePainted) {
            if (mHolding) return release(ctx);
            if (auto* done = ui->btn_next ? ui->btn_next->getComponent<Button>() : nullptr; usable(done) && !mDoneTapped) {
                mDoneTapped = true;
                Ui::queueTap(ctx.input, *done);
            }
            return;
        }
        // In guided colouring strandPaintDone means this group is finished, so the finger stays up
        // until the panel returns for the next one.
        if (!tool || tool->_finished || (!free && step->strandPaintDone)) return release(ctx);
        paint(ctx, *tool, free);
    }

private:
    enum class Taste { Requested, Other, Locked };

    // With 3 requested, plain swatches 1 and 3 and locked 5: Requested gives 3, Other gives 1 or 3
    // at random, and Locked gives 5 if advertisements are watched, else 3. Without a usable plain
    // swatch, and no locked one taken, the result is empty and the caller tries again on a later
    // act.
    std::optional<Swatch> choose(PlayContext& ctx, const std::vector<Swatch>& all, int requested) {
        std::vector<Swatch> plain, locked;
        std::optional<Swatch> wanted;
        for (const Swatch& s : all) {
            if (s.viaAd) locked.push_back(s);
            else plain.push_back(s);
            if (!s.viaAd && s.value == requested && !wanted) wanted = s;
        }
        auto any = [&](const std::vector<Swatch>& from) -> std::optional<Swatch> {
            if (from.empty()) return std::nullopt;
            return from[static_cast<std::size_t>(ctx.choices.rangeInclusive(0, static_cast<int>(from.size()) - 1))];
        };
        if (mTaste == Taste::Locked && ctx.watchAds && !locked.empty()) {
            mTaste = Taste::Requested; // one advertisement a visit, whether it pays or not
            return any(locked);
        }
        if (mTaste != Taste::Other && wanted) return wanted;
        if (auto s = any(plain)) return s;
        return wanted;
    }

    // Notes the choice as it is tapped, not what came of it: a locked pick is listed even if its
    // advertisement pays nothing.
    static void record(PlayContext& ctx, const char* what, const std::string& name, bool viaAd, bool requested) {
        if (!ctx.extra) return;
        (*ctx.extra)["picks"].push_back({{what, name}, {"requested", requested}, {"ad", viaAd}});
    }

    // A zig-zag over the targets' area, in the brush's local space, rows a little closer than the
    // brush is wide.
    void planPath(Engine& engine, const MoveTool& tool) {
        mPath.clear();
        mPathIndex = 0;
        const std::vector<Paintable*> targets = paintTargets(engine);
        if (targets.empty()) return;
        // The corners go into the space of the brush's localPosition, because paint subtracts the
        // two directly.
        const GameObject* parent = tool.gameObject()->parent();
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (Paintable* p : targets)
            for (float u : {0.0f, 1.0f})
                for (float v : {0.0f, 1.0f}) {
                    Vec3 c = p->surfacePoint(u, v);
                    if (parent) c = parent->inverseTransformPoint(c);
                    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
                    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
                }
        constexpr float kRow = 0.08f, kStep = 0.02f;
        bool rightwards = true;
        // For heights from 0 to 0.2 the rows lie at 0.17, 0.09 and 0.01; the next, -0.07, is below
        // the limit of -0.04. Rows overshoot both sides by 0.04 so the edges get covered.
        for (float y = maxY - 0.03f; y > minY - kRow * 0.5f; y -= kRow) {
            const float from = rightwards ? minX - 0.04f : maxX + 0.04f, to = rightwards ? maxX + 0.04f : minX - 0.04f;
            // The added 1 keeps n above zero for the division, and counting i up to n includes
            // both ends of the row.
            const int n = static_cast<int>(std::abs(to - from) / kStep) + 1;
            for (int i = 0; i <= n; ++i) mPath.push_back({from + (to - from) * static_cast<float>(i) / static_cast<float>(n), y});
            rightwards = !rightwards;
        }
    }

    void paint(PlayContext& ctx, MoveTool& tool, bool free) {
        const float h = static_cast<float>(Input::screenHeight());
        if (!mHolding) {
            // Planned anew at each press, since other strands may be lifted by now. A lift in
            // mid-path therefore starts the zig-zag from its first row.
            planPath(ctx.engine, tool);
            if (mPath.empty()) return;
            const std::optional<Vec2> at = freeSpot(ctx.engine);
            if (!at) return;
            mPointer = *at;
            InputFrame f;
            f.pointerHeld = true;
            f.pointerPosition = mPointer;
            ctx.input.queue(f);
            mHolding = true;
            return;
        }
        if (mPathIndex >= mPath.size()) {
            if (free) mFreePainted = true;
            mPathIndex = 0; // another pass, until the group is done
            return release(ctx);
        }
        // The finger moves as far as the brush has to: four brush units per screen height.
        const Vec3 brush = tool.gameObject()->localPosition();
        const Vec2 target = mPath[mPathIndex++];
        // Measured from where the brush really is, not from the last path point, so lag is made up
        // instead of adding up. At four units to a height of 1920 pixels, a gap of 0.02 moves the
        // finger 9.6 pixels.
        Vec2 next = mPointer + Vec2{target.x - brush.x, target.y - brush.y} * (h / MoveTool::kDragSensitivity);
        const float w = static_cast<float>(Input::screenWidth());
        if (next.x < 10 || next.x > w - 10 || next.y < 900 || next.y > h - 300) return release(ctx); // start again mid-screen
        mPointer = next;
        InputFrame f;
        f.pointerHeld = true;
        f.pointerPosition = mPointer;
        ctx.input.queue(f);
    }

    // Does nothing when no finger is down, so any branch may call it. The lift is queued at the
    // last held position, which adds no further drag.
    void release(PlayContext& ctx) {
        if (!mHolding) return;
        InputFrame f;
        f.pointerHeld = false;
        f.pointerPosition = mPointer;
        ctx.input.queue(f);
        mHolding = false;
    }

    // Tries three spots near the middle and takes the first with no control under it. If all are
    // covered, paint waits and looks again on a later act.
    static std::optional<Vec2> freeSpot(Engine& engine) {
        const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
        for (Vec2 p : {Vec2{w * 0.5f, h * 0.62f}, Vec2{w * 0.4f, h * 0.6f}, Vec2{w * 0.6f, h * 0.65f}})
            if (!Ui::hit(engine, p)) return p;
        return std::nullopt;
    }

    bool mHolding = false;
    // Meaningful only while mHolding is true; each press sets it anew.
    Vec2 mPointer{};
    std::vector<Vec2> mPath;
    std::size_t mPathIndex = 0;
    bool mFreePainted = false;
    bool mDoneTapped = false;
    Taste mTaste = Taste::Requested;
    bool mChoosesFreePainting = false;
};

} // namespace

std::unique_ptr<PhasePlayer> makeColoringPlayer() { return std::make_unique<ColoringPlayer>(); }

} // namespace tressel
