/*
 * Plays trimming by queuing one tap or one pointer frame per act() call. The checks run in a fixed
 * order: an offered cut first, then Next, then the scissors, which are worked by holding the
 * pointer still. hold() and lift() share mHolding and mSpot, and the frame counters drawn in
 * begin() decide when the finger comes up for a pause.
 */
#include "play/TrimmingPlayer.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "play/Controls.h"
#include "steps/Trimmer.h"
#include "steps/TrimmingStep.h"
#include "steps/TrimmingUi.h"

#include <optional>
#include <vector>

namespace tressel {

namespace {

using playing::usable;

std::vector<Button*> shownButtons(GameObject* group) {
    std::vector<Button*> out;
    if (!group || !group->activeInHierarchy()) return out;
    for (Button* b : group->getComponentsInChildren<Button>())
        if (usable(b)) out.push_back(b);
    return out;
}

// A spot of the screen with no control under it, where a held finger reaches the tools.
std::optional<Vec2> freeSpot(Engine& engine) {
    // Candidates are tried in order, the middle of the screen first: at 1000 by 2000 the first is
    // (500, 1100). If controls cover all four, hold() queues nothing that frame and searches again
    // on the next.
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    for (Vec2 p : {Vec2{w * 0.5f, h * 0.55f}, Vec2{w * 0.5f, h * 0.45f}, Vec2{w * 0.25f, h * 0.5f}, Vec2{w * 0.75f, h * 0.5f}})
        if (!Ui::hit(engine, p)) return p;
    return std::nullopt;
}

class TrimmingPlayer : public PhasePlayer {
public:
    void begin(PlayContext& ctx) override {
        mHeldFrames = 0;
        mLiftsLeft = ctx.choices.rangeInclusive(1, 2);
        mNextLiftAt = ctx.choices.rangeInclusive(30, 70);
        mReleaseFrames = 0;
        mHolding = false;
    }

    void act(PlayContext& ctx) override {
        TrimmingUi* ui = ctx.engine.findObjectOfType<TrimmingUi>();
        if (!ui) return;

        if (const std::vector<Button*> cuts = shownButtons(ui->type1); !cuts.empty()) {
            // The list is not empty here, so the upper bound is at least 0; three cuts give an
            // index of 0..2.
            Ui::queueTap(ctx.input, *cuts[static_cast<std::size_t>(ctx.choices.rangeInclusive(0, static_cast<int>(cuts.size()) - 1))]);
            return;
        }
        if (ui->trimmingStep && ui->trimmingStep->nextBtn) {
            if (auto* next = ui->trimmingStep->nextBtn->getComponent<Button>(); usable(next)) {
                // The finger has to come up before Next can be tapped as a fresh press, so the tap
                // waits for a later call.
                if (mHolding) return lift(ctx);
                Ui::queueTap(ctx.input, *next);
                return;
            }
        }
        const Trimmer* scissors = ui->trimmer;
        const bool cutting = scissors && scissors->isActiveAndEnabled() && !scissors->isTrimmingDone;
        if (!cutting) {
            if (mHolding) lift(ctx);
            return;
        }
        // The pause is this many frames on top of the one that started it: a draw of 5 keeps the
        // finger up for 6.
        if (mReleaseFrames > 0) {
            --mReleaseFrames;
            return lift(ctx);
        }
        if (mHolding && mLiftsLeft > 0 && mHeldFrames >= mNextLiftAt) {
            // Lift the finger for a moment, then carry on.
            --mLiftsLeft;
            // mHeldFrames is not cleared by a lift, so the next threshold is built on the running
            // total. A lift at 40 held frames with a draw of 35 sets the next at 75.
            mNextLiftAt = mHeldFrames + ctx.choices.rangeInclusive(30, 60);
            mReleaseFrames = ctx.choices.rangeInclusive(3, 15);
            return lift(ctx);
        }
        hold(ctx);
    }

private:
    void hold(PlayContext& ctx) {
        // A spot once found is kept for the whole hold, so the finger does not wander; lift()
        // forgets it and the next hold looks afresh.
        const std::optional<Vec2> at = mSpot ? mSpot : freeSpot(ctx.engine);
        if (!at) return;
        mSpot = at;
        InputFrame f;
        f.pointerHeld = true;
        f.pointerPosition = *at;
        ctx.input.queue(f);
        mHolding = true;
        ++mHeldFrames;
    }

    void lift(PlayContext& ctx) {
        InputFrame f;
        f.pointerHeld = false;
        // Releases where the finger was. On repeated lifts the spot is already gone, so the
        // current pointer position is used.
        f.pointerPosition = mSpot ? *mSpot : Input::mousePosition();
        ctx.input.queue(f);
        mHolding = false;
        mSpot.reset();
    }

    int mHeldFrames = 0;
    int mLiftsLeft = 0;
    int mNextLiftAt = 0;
    int mReleaseFrames = 0;
    bool mHolding = false;
    std::optional<Vec2> mSpot;
};

} // namespace

std::unique_ptr<PhasePlayer> makeTrimmingPlayer() { return std::make_unique<TrimmingPlayer>(); }

} // namespace tressel
