/*
 * Runs the present box as a small state machine: Enter is the one place that changes state,
 * stopping the effects of the states being left and starting the new animation and effects. Taps
 * arrive through open, the pointer through Hover and onPointerExit, and the ends of the open and
 * close animations through onAnimationEvent. Effect copies and contained items are made once and
 * reused, with delayed work going through invoke. Showing the box again runs StartOver, which
 * cancels that work and returns to idle.
 */
#include "rewards/PresentAnimator.h"

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "rewards/RewardScreenHelpers.h"

namespace tressel {

// Enter and PlayAnimation hand this text to the animator, so changing a string here needs the same
// change to the animation state's name.
std::string_view EnumName(AnimNames name) {
    switch (name) {
    case AnimNames::Idle: return "Idle";
    case AnimNames::Breath: return "Breath";
    case AnimNames::Jump: return "Jump";
    case AnimNames::Open: return "Open";
    case AnimNames::Explode: return "Explode";
    case AnimNames::Close: return "Close";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "";
}

std::string_view EnumName(presentStates state) {
    switch (state) {
    case presentStates::Idle: return "Idle";
    case presentStates::MouseOver: return "MouseOver";
    case presentStates::Opening: return "Opening";
    case presentStates::Closing: return "Closing";
    }
    return "";
}

const std::vector<const Template*>& PresentAnimator::Effects(Set set) const {
    switch (set) {
    case kIdle: return IdleFX;
    case kMouseOver: return MouseOverFX;
    case kClicked: return ClickedFX;
    // The default serves kCloseBack; kSets only sizes mPools and is not a set to ask for.
    default: return CloseBackFX;
    }
}

// A set that is not preloaded still works: PlayEffects makes its copies the first time it plays.
bool PresentAnimator::Preload(Set set) const {
    switch (set) {
    case kIdle: return IsPreLoadIdleFX;
    case kMouseOver: return IsPreLoadMouseOverFX;
    case kClicked: return IsPreLoadClickedFX;
    default: return IsPreLoadCloseBackFX;
    }
}

float PresentAnimator::Delay(Set set) const {
    switch (set) {
    case kIdle: return IdleFXDelay;
    case kMouseOver: return MouseOverFXDelay;
    case kClicked: return ClickedFXDelay;
    default: return CloseBackFXDelay;
    }
}

// Read only while the copies are made, so changing a loop flag afterwards does not affect existing
// copies.
bool PresentAnimator::Loops(Set set) const {
    switch (set) {
    case kIdle: return IsIdleFXLoop;
    case kMouseOver: return IsMouseOverFXLoop;
    case kClicked: return IsClickedFXLoop;
    default: return IsCloseBackFXLoop;
    }
}

void PresentAnimator::start() {
    for (Set set : {kIdle, kMouseOver, kClicked, kCloseBack})
        if (Preload(set)) MakePool(set);
    if (IsPreloadContainedItems) MakeItems();
    mAnimator = gameObject()->getComponentInChildren<Animator>(true);
    // Until this is set onEnable does nothing, which leaves the first set-up to start.
    mStarted = true;
    Enter(presentStates::Idle);
}

// A screen shown again (the tip jar of a later day) brings its box closed, as the first time:
// left open, it would have nothing to open, and its controls would be the last showing's.
void PresentAnimator::onEnable() {
    if (mStarted) StartOver();
}

void PresentAnimator::StartOver() {
    // What the last opening still had to do belongs to that showing.
    cancelInvokes();
    // Otherwise the first tap of the new showing would be taken as the one that returns the box to
    // idle.
    Countinue = false;
    // Entering Idle stops only the hover and closing effects, so the opening ones are stopped
    // here.
    StopEffects(kClicked);
    // Items are hidden, not destroyed; the next opening shows the same copies again.
    for (const Ref<GameObject>& item : mItems) setShown(item.get(), false);
    setShown(btn_watchAd, false);
    setShown(txt_tapToOpen, true);
    RewardScreen::SetAnimationBool(txt_winning, "show_winning", false);
    if (GameObject* t = txt_winning)
        if (auto* text = t->getComponentInChildren<TextEngineText>(true)) text->text.clear();
    // Must come after cancelInvokes, or a delayed start of the idle effects, scheduled in here,
    // would be cancelled with the old work.
    Enter(presentStates::Idle);
}

void PresentAnimator::MakePool(Set set) {
    Pool& pool = mPools[set];
    if (pool.made) return;
    // Set before the loop, so a set with no usable templates also counts as made and is not tried
    // again.
    pool.made = true;
    GameObject* parent = FXRoot ? FXRoot : gameObject();
    for (const Template* fx : Effects(set)) {
        if (!fx) continue;
        GameObject* copy = gameObject()->engine().instantiate(*fx, parent);
        if (!copy) continue;
        copy->setLocalPosition(Vec3::zero());
        copy->setLocalRotation(Quat());
        // A copy waits for its set to be played, however its template starts.
        for (ParticleSystem* ps : copy->getComponentsInChildren<ParticleSystem>(true)) {
            // Overrides the template's own setting on each particle system in the copy, nested
            // ones included.
            ps->looping = Loops(set);
            ps->stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
        }
        pool.copies.emplace_back(copy);
    }
}

// With a delay above zero the pool is made only when the delay has run out; otherwise the effects
// play within this call.
void PresentAnimator::PlayEffects(Set set) {
    if (Effects(set).empty()) return;
    auto play = [this, set] {
        MakePool(set);
        for (const Ref<GameObject>& copy : mPools[set].copies)
            if (GameObject* c = copy.get())
                for (ParticleSystem* ps : c->getComponentsInChildren<ParticleSystem>(true)) ps->play();
    };
    if (Delay(set) > 0)
        invoke(Delay(set), play);
    else
        play();
}

// A set never made has no copies, so stopping it does nothing and Enter need not check.
void PresentAnimator::StopEffects(Set set) {
    for (const Ref<GameObject>& copy : mPools[set].copies)
        if (GameObject* c = copy.get())
            for (ParticleSystem* ps : c->getComponentsInChildren<ParticleSystem>(true)) ps->stop();
}

void PresentAnimator::MakeItems() {
    // Called from both start and IsOpened; this keeps a preloaded set from being made twice.
    if (!mItems.empty()) return;
    for (const Template* item : ContainedItems) {
        if (!item) continue;
        GameObject* copy = gameObject()->engine().instantiate(*item, gameObject());
        if (!copy) continue;
        // Kept inactive until IsOpened shows them.
        copy->setActive(false);
        // If several items have a "coin" child, the last one is kept.
        if (GameObject* coin = copy->find("coin")) spawnedCoin = Ref<GameObject>(coin);
        mItems.emplace_back(copy);
    }
}

void PresentAnimator::PlayAnimation(AnimNames name) {
    if (mAnimator) mAnimator->Play(std::string(EnumName(name)));
}

void PresentAnimator::Enter(presentStates state) {
    mState = state;
    // Cleared on every entry, even into the same state, so IsOpen() holds only from the end of the
    // open animation to the next call of Enter.
    mOpened = false;
    switch (state) {
    case presentStates::Idle:
        StopEffects(kMouseOver);
        StopEffects(kCloseBack);
        // Idle is blended in over MouseOverFadeOut, while the other states start their animation
        // through Play.
        if (mAnimator) mAnimator->CrossFade(std::string(EnumName(IdleAnim)), MouseOverFadeOut);
        PlayEffects(kIdle);
        break;
    case presentStates::MouseOver:
        StopEffects(kIdle);
        StopEffects(kCloseBack);
        PlayAnimation(MouseOverAnim);
        PlayEffects(kMouseOver);
        break;
    case presentStates::Opening:
        StopEffects(kIdle);
        StopEffects(kMouseOver);
        PlayAnimation(ClickedAnim);
        setShown(txt_tapToOpen, false);
        PlayEffects(kClicked);
        break;
    // The close animation's IsClosed event leads from here back to Idle.
    case presentStates::Closing:
        StopEffects(kClicked);
        PlayAnimation(AnimNames::Close);
        PlayEffects(kCloseBack);
        break;
    }
}

void PresentAnimator::Hover() {
    // The Idle test keeps repeated pointer-over events from restarting the hover animation, and
    // keeps hovering from breaking into an opening or closing.
    if (EnableMouseOver && mState == presentStates::Idle) Enter(presentStates::MouseOver);
}

void PresentAnimator::onPointerExit() {
    // Leaving the collider ends only a hover; an opening or closing carries on.
    if (mState == presentStates::MouseOver) Enter(presentStates::Idle);
}

void PresentAnimator::open() {
    // Tested before EnableClick, so a box already tapped open can go back to idle even if clicks
    // have since been disabled. With clicks enabled, an idle box opens on one tap and returns to
    // idle on the next.
    if (Countinue) {
        Countinue = false;
        Enter(presentStates::Idle);
        return;
    }
    if (!EnableClick) return;
    if (mState != presentStates::Opening)
        Enter(presentStates::Opening);
    else if (EnableCloseBack && ClickToCloseBack)
        Enter(presentStates::Closing);
    Countinue = true;
}

// Called by the open animation's event. It sets up the controls, reveals the items, and schedules
// the skip control, the automatic closing and the win announcement.
void PresentAnimator::IsOpened() {
    mOpened = true;
    // Asked once, at this moment: the watch control is offered only if a rewarded advertisement is
    // ready now, and the skip text is worded to match.
    if (Services::ads().IsRewardedReady()) {
        setShown(btn_watchAd, true);
        RewardScreen::SetControlText(btn_skip, "Miss Out");
    } else {
        RewardScreen::SetControlText(btn_skip, "Close");
        setShown(btn_watchAd, false);
    }
    invoke(kSkipDelaySeconds, [this] { setShown(btn_skip, true); });
    // Makes the items now if start did not preload them.
    MakeItems();
    for (const Ref<GameObject>& item : mItems) setShown(item.get(), true);
    // Closing at once does not cancel the announcement below, which is scheduled in either case.
    if (EnableCloseBack && AutoCloseBack) {
        if (CloseBackDelay > 0)
            invoke(CloseBackDelay, [this] { Enter(presentStates::Closing); });
        else
            Enter(presentStates::Closing);
    }
    // The text is built when the delay ends, so it shows the value temp_coin has then, not the one
    // it has now.
    invoke(kWinningDelaySeconds, [this] {
        RewardScreen::SetAnimationBool(txt_winning, "show_winning", true);
        if (GameObject* t = txt_winning)
            if (auto* text = t->getComponentInChildren<TextEngineText>(true))
                text->text = "You Won " + std::to_string(temp_coin) + "Coins";
        if (auto* sound = getComponent<AudioSource>()) sound->play();
    });
}

void PresentAnimator::IsClosed() { Enter(presentStates::Idle); }

void PresentAnimator::WatchAd() {
    setShown(btn_watchAd, false);
    if (GameObject* parent = btn_watchAd ? btn_watchAd->parent() : nullptr)
        RewardScreen::SetAnimationBool(parent, "btn_pressed", true);
}

void PresentAnimator::SpawnCoins(int coins) {
    (void)coins;
    if (auto* sound = getComponent<AudioSource>()) sound->play();
}

// The strings must match the event names in the animations; false tells the caller that the event
// was not handled here.
bool PresentAnimator::onAnimationEvent(const std::string& function) {
    if (function == "IsOpened") {
        IsOpened();
        return true;
    }
    if (function == "IsClosed") {
        IsClosed();
        return true;
    }
    return false;
}

} // namespace tressel
