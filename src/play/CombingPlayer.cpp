/*
 * Plays the ironing with one held finger, whose state in mHolding and mAt carries over between
 * acts. Each act queues at most one thing: a tap on Next, a lift or a held frame. The iron's own
 * flags decide which, so the player follows the step's progress instead of counting passes itself.
 */
#include "play/CombingPlayer.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "play/Controls.h"
#include "steps/CombingHand.h"
#include "steps/CombingStep.h"
#include "steps/CombingUi.h"

namespace tressel {

namespace {

using playing::usable;

class CombingPlayer : public PhasePlayer {
public:
    void begin(PlayContext&) override { mHolding = false; }

    void act(PlayContext& ctx) override {
        const CombingUi* ui = ctx.engine.findObjectOfType<CombingUi>();
        const CombingStep* step = ui ? ui->combingStep : nullptr;
        if (!step) return;
        if (auto* next = step->nextBtn ? step->nextBtn->getComponent<Button>() : nullptr; usable(next)) {
            if (mHolding) return lift(ctx);
            Ui::queueTap(ctx.input, *next);
            return;
        }
        const CombingHand* iron = ctx.engine.findObjectOfType<CombingHand>();
        // A finished pass lets go of the finger: lift it, and press again once the iron is ready.
        const bool ironing = iron && iron->readyForIron && iron->ironingStepCount < 2;
        if (!ironing || (mHolding && !iron->dragInitiated)) return mHolding ? lift(ctx) : void();
        const float h = static_cast<float>(Input::screenHeight());
        // A new press starts at 0.4 of the height and y grows by 6 an act up to about 0.6; at 1920
        // pixels that is 768 to 1152, some 64 moves, after which the finger holds still.
        Vec2 at = mHolding ? mAt : Vec2{Input::screenWidth() * 0.5f, h * 0.4f};
        // Down the screen with the iron, never past the middle band.
        if (mHolding && at.y < h * 0.6f) at.y += 6;
        // A control under the point would take the press instead of the iron, so the finger lifts
        // or stays up.
        if (Ui::hit(ctx.engine, at)) return mHolding ? lift(ctx) : void();
        InputFrame f;
        f.pointerHeld = true;
        f.pointerPosition = at;
        ctx.input.queue(f);
        mAt = at;
        mHolding = true;
    }

private:
    void lift(PlayContext& ctx) {
        InputFrame f;
        f.pointerHeld = false;
        f.pointerPosition = mAt;
        ctx.input.queue(f);
        mHolding = false;
    }

    bool mHolding = false;
    Vec2 mAt{};
};

} // namespace

std::unique_ptr<PhasePlayer> makeCombingPlayer() { return std::make_unique<CombingPlayer>(); }

} // namespace tressel
