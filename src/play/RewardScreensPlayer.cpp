/*
 * Taps through the reward screens, queuing at most one tap per act() call. begin() clears the
 * per-screen flags and draws the watch-or-skip choice; act() then picks a handler by phase. The
 * scoring, tool and tip handlers find their screen through its state component, and when that
 * lookup fails they fall back to the first usable button, which is also how the other phases are
 * played. The star count outlives a single screen: it lasts until reset().
 */
#include "play/RewardScreensPlayer.h"

#include "platform/Engine.h"
#include "platform/Ui.h"
#include "play/Controls.h"
#include "rewards/PresentAnimator.h"
#include "rewards/RewardPhasesControl.h"
#include "rewards/RewardStates.h"
#include "rewards/ScoringUi.h"
#include "rewards/TipJarUi.h"
#include "rewards/ToolsUnlockUi.h"

namespace tressel {

namespace {

Button* buttonOf(GameObject* o) { return o ? o->getComponent<Button>() : nullptr; }

using playing::shown;

using playing::usable;

// Walks from the rewards object to the State component, to the object the caller's function picks
// from it, to the Ui component on that object. A missing link at any step gives null, which the
// handlers take as the sign to fall back.
template <class Ui, class State, class F>
Ui* screenOf(RewardPhasesControl& rewards, F root) {
    auto* state = rewards.getComponent<State>();
    GameObject* o = state ? root(*state) : nullptr;
    return o ? o->getComponent<Ui>() : nullptr;
}

} // namespace

void RewardScreensPlayer::reset() {
    stars_ = -1;
}

void RewardScreensPlayer::begin(PlayContext& ctx, RewardPhase phase) {
    watched_ = false;
    boxOpened_ = false;
    tapped_ = false;
    shownAt_ = ctx.engine.clock().gameTicks;
    // One choice a screen that offers an advertisement; none drawn where nothing is offered, so
    // screens without an offer leave the bot's later choices where they were.
    const bool offers = phase == RewardPhase::Scoring || phase == RewardPhase::ToolsUnlock || phase == RewardPhase::TipJar;
    // chance() stands last so that the short circuit skips the draw when there is no offer or
    // advertisements are off.
    watch_ = offers && ctx.watchAds && ctx.choices.chance(0.5);
}

// Callers store the result in tapped_ or watched_, so a control that was not usable yet is tried
// again on a later frame.
bool RewardScreensPlayer::tap(PlayContext& ctx, Button* button) {
    if (!usable(button)) return false;
    Ui::queueTap(ctx.input, *button);
    return true;
}

bool RewardScreensPlayer::act(PlayContext& ctx, RewardPhase phase) {
    switch (phase) {
    case RewardPhase::Scoring: return actScoring(ctx);
    case RewardPhase::ToolsUnlock: return actToolUnlock(ctx);
    case RewardPhase::TipJar: return actTipJar(ctx);
    default:
        // One tap is enough for these screens; further ones are held back until begin() clears the
        // flag.
        if (tapped_) return false;
        return tapped_ = tapFirstUsable(ctx);
    }
}

bool RewardScreensPlayer::actScoring(PlayContext& ctx) {
    auto* ui = screenOf<ScoringUi, ScoringState>(rewards_, [](ScoringState& s) { return s.mScoringUi; });
    if (!ui) return tapFirstUsable(ctx);
    // The skip control comes once the stars are in and the coins have been paid.
    Button* skip = buttonOf(ui->btn_skip);
    if (tapped_ || !usable(skip)) return false;
    // Counted once, at the first moment the skip control is usable, because earlier some stars may
    // still be on their way. With two stars shown, stars_ goes from -1 to 0 to 2.
    if (stars_ < 0) {
        stars_ = 0;
        for (GameObject* star : ui->stars) stars_ += shown(star) ? 1 : 0;
    }
    // Watching sets watched_ but not tapped_, so a later call can still reach the skip control
    // below.
    if (watch_ && !watched_) {
        for (GameObject* control : {ui->btn_watchAd, ui->btn_VipWatchAd})
            if (tap(ctx, buttonOf(control))) return watched_ = true;
    }
    // A watched advertisement that paid hides the skip control; one that did not leaves it.
    return tapped_ = tap(ctx, skip);
}

bool RewardScreensPlayer::actToolUnlock(PlayContext& ctx) {
    auto* ui = screenOf<ToolsUnlockUi, ToolUnlockState>(rewards_, [](ToolUnlockState& s) { return s.mToolUnlockUi; });
    if (!ui) return tapFirstUsable(ctx);
    if (tapped_) return false;
    if (watch_ && !watched_ && tap(ctx, buttonOf(ui->btn_watchAd))) return watched_ = true;
    return tapped_ = tap(ctx, buttonOf(ui->btn_skip));
}

bool RewardScreensPlayer::actTipJar(PlayContext& ctx) {
    auto* ui = screenOf<TipJarUi, TipJarState>(rewards_, [](TipJarState& s) { return s.mTipJarUi; });
    if (!ui) return tapFirstUsable(ctx);
    if (tapped_) return false;
    if (PresentAnimator* box = ui->gameObject()->getComponentInChildren<PresentAnimator>()) {
        Button* lid = box->gameObject()->getComponentInChildren<Button>();
        if (!boxOpened_ && box->State() != presentStates::Opening) {
            boxOpened_ = true;
            if (tap(ctx, lid)) return true;
        }
        // A person looks at what the box held before choosing; a box that will not open is left.
        const bool waited = ctx.engine.clock().gameTicks - shownAt_ > Clock::toTicks(5.0);
        if (box->State() == presentStates::Opening && !box->IsOpen() && !waited) return false;
    }
    if (watch_ && !watched_ && tap(ctx, buttonOf(ui->btn_watchAd))) return watched_ = true;
    return tapped_ = tap(ctx, buttonOf(ui->btn_skip));
}

bool RewardScreensPlayer::tapFirstUsable(PlayContext& ctx) {
    if (!rewards_.Machine() || !rewards_.Machine()->GetCurrentState()) return false;
    // The list holds plain pointers, so it has to be rebuilt after a structure change before any
    // entry is used. Buttons outside mRewardUi are dropped, which keeps the fallback from tapping
    // the rest of the scene.
    if (buttonsVersion_ != Engine::structureVersion()) {
        buttonsVersion_ = Engine::structureVersion();
        buttons_.clear();
        for (Button* b : ctx.engine.findObjectsOfType<Button>(true))
            if (b->gameObject()->isChildOf(rewards_.mRewardUi)) buttons_.push_back(b);
    }
    for (Button* b : buttons_)
        if (tap(ctx, b)) return true;
    return false;
}

// A visit whose scoring screen was never counted is reported as 0 stars, not -1.
void RewardScreensPlayer::report(nlohmann::json& extra) const { extra["scoringStars"] = stars_ < 0 ? 0 : stars_; }

} // namespace tressel
