/*
 * Plays washing by queuing one tap or one pointer frame per act() call. Next is checked first,
 * then an active shower handle, then the hands, so the shower takes over as soon as it is active.
 * The hands get a still press with one pause, the shower a sideways sweep. Both go through
 * press(), which records the position in mAt; lift() releases there, and sweep() continues from
 * it.
 */
#include "play/WashingPlayer.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "play/Controls.h"
#include "steps/ShowerHandle.h"
#include "steps/WashingHands.h"
#include "steps/WashingStep.h"
#include "steps/WashingUi.h"

#include <optional>

namespace tressel {

namespace {

using playing::usable;

class WashingPlayer : public PhasePlayer {
public:
    void begin(PlayContext& ctx) override {
        mHolding = false;
        mHeldFrames = 0;
        mLiftAt = ctx.choices.rangeInclusive(40, 120);
        mLiftFrames = 0;
        mLifted = false;
        mDirection = 1;
        // Screen pixels moved per frame of sweeping.
        mSpeed = static_cast<float>(ctx.choices.rangeInclusive(14, 26));
    }

    void act(PlayContext& ctx) override {
        const WashingUi* ui = ctx.engine.findObjectOfType<WashingUi>();
        WashingStep* step = ui ? ui->washingStep : nullptr;
        if (!step) return;
        if (auto* next = step->nextBtn ? step->nextBtn->getComponent<Button>() : nullptr; usable(next)) {
            if (mHolding) return lift(ctx);
            Ui::queueTap(ctx.input, *next);
            return;
        }
        const ShowerHandle* shower = step->showerHand ? step->showerHand->getComponent<ShowerHandle>() : nullptr;
        if (shower && shower->isActiveAndEnabled()) {
            if (shower->showerEnded) return mHolding ? lift(ctx) : void();
            return sweep(ctx);
        }
        const WashingHands* hands = step->handParent ? step->handParent->getComponentInChildren<WashingHands>() : nullptr;
        // The hands take the finger only once they have come in.
        if (!hands || hands->isShampooDone) return mHolding ? lift(ctx) : void();
        // Counts the rest of the pause; a draw of 3 gives 4 raised frames, including the one that
        // began it.
        if (mLiftFrames > 0) {
            --mLiftFrames;
            return lift(ctx);
        }
        // mLifted limits the massage to one pause per visit. The count is of held frames, so time
        // spent waiting for the hands does not bring it closer.
        if (mHolding && !mLifted && mHeldFrames >= mLiftAt) {
            mLifted = true;
            mLiftFrames = ctx.choices.rangeInclusive(3, 12);
            return lift(ctx);
        }
        press(ctx, {Input::screenWidth() * 0.5f, Input::screenHeight() * 0.55f});
    }

private:
    // Back and forth across the middle of the screen, turning near the edges.
    void sweep(PlayContext& ctx) {
        const float w = static_cast<float>(Input::screenWidth());
        // A new drag starts in the middle and moves from its second frame on. After a lift the
        // sweep starts from the middle again.
        Vec2 at = mHolding ? mAt : Vec2{w * 0.5f, Input::screenHeight() * 0.55f};
        if (mHolding) {
            at.x += mDirection * mSpeed;
            if (at.x > w * 0.85f || at.x < w * 0.15f) {
                mDirection = -mDirection;
                // Two steps back undo the step that went too far and take one the other way. At
                // width 1000 and speed 20, moving from 840 to 860 passes 850, so the finger goes
                // to 820.
                at.x += 2 * mDirection * mSpeed;
            }
        }
        press(ctx, at);
    }

    void press(PlayContext& ctx, Vec2 at) {
        // Pressing over a control would work that control instead of the tool, so the finger is
        // raised there.
        if (Ui::hit(ctx.engine, at)) return lift(ctx);
        InputFrame f;
        f.pointerHeld = true;
        f.pointerPosition = at;
        ctx.input.queue(f);
        mAt = at;
        mHolding = true;
        ++mHeldFrames;
    }

    void lift(PlayContext& ctx) {
        InputFrame f;
        f.pointerHeld = false;
        // mAt is only current during a hold; otherwise the pointer stays where it is.
        f.pointerPosition = mHolding ? mAt : Input::mousePosition();
        ctx.input.queue(f);
        mHolding = false;
    }

    bool mHolding = false;
    int mHeldFrames = 0;
    int mLiftAt = 0;
    int mLiftFrames = 0;
    bool mLifted = false;
    // A sign, 1 for right and -1 for left, multiplied into the step.
    float mDirection = 1;
    float mSpeed = 20;
    Vec2 mAt{};
};

} // namespace

std::unique_ptr<PhasePlayer> makeWashingPlayer() { return std::make_unique<WashingPlayer>(); }

} // namespace tressel
