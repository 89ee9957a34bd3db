/*
 * Plays the accessory phase by queueing pointer input, and provides helpers for finding usable
 * buttons and answering offers. The player's begin looks up the step and its interface, then act
 * queues at most one tap per call. It tries the next button first, then a random usable accessory,
 * then a single press on the bare scene while the tutorial hand shows. Random picks come from
 * ctx.choices, so adding or reordering draws changes the ones that follow.
 */
#include "play/DressingPlayers.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Ui.h"
#include "steps/AccessoryStep.h"
#include "steps/AccessoryUi.h"

namespace tressel {

namespace playing {

std::vector<Button*> usableButtons(GameObject* group) {
    std::vector<Button*> out;
    if (!group || !group->activeInHierarchy()) return out;
    for (Button* b : group->getComponentsInChildren<Button>())
        if (usable(b)) out.push_back(b);
    return out;
}

// Tries four points in the upper part of the screen, as y grows upwards; on a 1000 by 500 screen
// the first is (500, 300). Returns nothing if the interface covers all four.
std::optional<Vec2> freeSpot(Engine& engine) {
    const float w = static_cast<float>(Input::screenWidth());
    const float h = static_cast<float>(Input::screenHeight());
    for (Vec2 p : {Vec2{w * 0.5f, h * 0.6f}, Vec2{w * 0.5f, h * 0.8f}, Vec2{w * 0.25f, h * 0.7f}, Vec2{w * 0.75f, h * 0.7f}})
        if (!Ui::hit(engine, p)) return p;
    return std::nullopt;
}

void press(ScriptedInput& input, Vec2 at) {
    InputFrame down;
    down.pointerHeld = true;
    down.pointerPosition = at;
    input.queue(down);
    InputFrame up;
    up.pointerPosition = at;
    input.queue(up);
}

void OfferChooser::begin(PlayContext& ctx) {
    // Decided once and kept for every act until the next begin. With watchAds off, no random
    // number is drawn.
    take_ = ctx.watchAds && ctx.choices.chance(0.5);
    tries_ = 0;
}

void OfferChooser::act(PlayContext& ctx, std::span<Button* const> offers, GameObject* skip) {
    std::vector<Button*> usableOffers;
    for (Button* b : offers)
        if (usable(b)) usableOffers.push_back(b);
    // After kTries taps, or when no offer is usable, control falls through to the skip button, so
    // an offer that never goes through can't hold the player forever.
    if (take_ && !usableOffers.empty() && tries_ < kTries) {
        ++tries_;
        const int pick = ctx.choices.rangeInclusive(0, static_cast<int>(usableOffers.size()) - 1);
        Ui::queueTap(ctx.input, *usableOffers[static_cast<std::size_t>(pick)]);
        return;
    }
    if (Button* b = skip ? skip->getComponent<Button>() : nullptr; usable(b)) Ui::queueTap(ctx.input, *b);
}

} // namespace playing

namespace {

class AccessoryPlayer : public PhasePlayer {
public:
    void begin(PlayContext& ctx) override {
        mStep = ctx.engine.findObjectOfType<AccessoryStep>(true);
        mUi = ctx.engine.findObjectOfType<AccessoryUi>(true);
        // Reset because the same player object can begin the phase again on a later visit.
        mPressed = false;
        act(ctx);
    }

    void act(PlayContext& ctx) override {
        if (!mStep || !mUi) return;
        if (Button* next = mStep->nextBtn ? mStep->nextBtn->getComponent<Button>() : nullptr; playing::usable(next)) {
            Ui::queueTap(ctx.input, *next);
            return;
        }
        if (auto row = playing::usableButtons(mUi->accessoryContent); !row.empty()) {
            const int pick = ctx.choices.rangeInclusive(0, static_cast<int>(row.size()) - 1);
            Ui::queueTap(ctx.input, *row[static_cast<std::size_t>(pick)]);
            // A new accessory needs its own press on the scene, so the single press is allowed
            // again.
            mPressed = false;
            return;
        }
        // The accessory waits with the tutorial hand: one press on the scene sends it.
        if (!mPressed && mStep->tutorialHand && mStep->tutorialHand->activeInHierarchy()) {
            // mPressed is set only once a spot was found; otherwise the next act looks again.
            if (auto spot = playing::freeSpot(ctx.engine)) {
                playing::press(ctx.input, *spot);
                mPressed = true;
            }
        }
    }

private:
    AccessoryStep* mStep = nullptr;
    AccessoryUi* mUi = nullptr;
    bool mPressed = false;
};

} // namespace

std::unique_ptr<PhasePlayer> makeAccessoryPlayer() { return std::make_unique<AccessoryPlayer>(); }

} // namespace tressel
