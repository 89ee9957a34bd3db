/*
 * Runs one prop offer from showing to phase end. A press leads through a rewarded advertisement to
 * Place, whose timed sequence ends in MoveToNextStep and Finish; Skip reaches Finish through an
 * interstitial instead. mPlacing closes both entrances once either path is under way, mFinished
 * lets the phase end once, and mShowing lets callbacks from an earlier showing be ignored.
 */
#include "steps/HairPropsStep.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "services/AudioController.h"
#include "services/HapticsManager.h"
#include "shared/PhaseController.h"
#include "steps/AdPlacementEvent.h"

#include <charconv>
#include <cstdint>

namespace tressel {

// Called with mShowing itself, this tests only the flags and visibility; a callback passes the
// number it captured, which also rules out a replaced showing.
bool HairPropsStep::Current(std::uint64_t showing) const {
    return showing == mShowing && !mFinished && !mPlacing && gameObject()->activeInHierarchy();
}

void HairPropsStep::onEnable() {
    ++mShowing;
    mPlacing = mFinished = false;
    for (GameObject* o : hairProps) setShown(o, false);
    setShown(panelHairProps, true);
    setShown(particleEffect, false);
    for (int i = 0; i < 3; ++i) setShown(objectAt(endMessages, i), false);
    // This random pick only chooses the picture on the panel; Place overwrites it with the prop
    // actually won.
    UNLOCKABLE_PROP = hairProps.empty() ? 0 : Random::range(0, static_cast<int>(hairProps.size()));
    if (img_props && static_cast<std::size_t>(UNLOCKABLE_PROP) < sprite_props.size())
        img_props->sprite = sprite_props[static_cast<std::size_t>(UNLOCKABLE_PROP)];
}

void HairPropsStep::update() {
    // The turn is a fixed amount per update, not scaled by elapsed time, and the two rays turn in
    // opposite directions.
    if (raysBlue) raysBlue->setLocalRotation(raysBlue->localRotation() * Quat::euler({0, 0, 1}));
    if (raysPurple) raysPurple->setLocalRotation(raysPurple->localRotation() * Quat::euler({0, 0, -1}));
}

void HairPropsStep::OpenSurprise(const std::string& txt_id) {
    if (!Current(mShowing)) return;
    // A 16-bit number, as the offers carry; anything else names no prop.
    std::int16_t number = 0;
    const char* end = txt_id.data() + txt_id.size();
    auto [ptr, ec] = std::from_chars(txt_id.data(), end, number);
    if (ec != std::errc{} || ptr != end) return;
    LogAdPlacementEvent("rvClicked", 1, kLocation);
    Services::ads().ShowRewarded(kLocation, [self = Ref<HairPropsStep>(this), showing = mShowing, number](bool earned) {
        HairPropsStep* s = self.get();
        // Without the reward the offers stay; an answer for a showing that is over changes nothing.
        if (!s || !earned || !s->Current(showing)) return;
        LogAdPlacementEvent("rvWatched", -1, kLocation);
        // Offer numbers start at 1 and hairProps at 0, so offer 3 shows the prop at index 2.
        s->Place(number - 1);
    });
}

void HairPropsStep::Place(int index) {
    GameObject* prop = objectAt(hairProps, index);
    if (!prop) return; // a number past the props on the customer
    // Set before the sequence starts, so further presses and skips are refused while it runs.
    mPlacing = true;
    UNLOCKABLE_PROP = index;
    prop->setActive(true);
    if (mPlayPhasesControl) mPlayPhasesControl->SELECTED_HAIR_PROPS = index;
    setShown(panelHairProps, false);
    setShown(particleEffect, true);
    // Counted from the placement, the impact and sound come at 0.1 seconds, one of three messages
    // at 1.1, and the end of the phase at 4.1.
    sequence()
        .wait(0.1f)
        .then([this] {
            if (hapticsManager) hapticsManager->PlayHardImpact();
            if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
        })
        .wait(1.0f)
        .then([this] { setShown(objectAt(endMessages, Random::range(0, 3)), true); })
        .wait(3.0f)
        .then([this] { MoveToNextStep(); })
        .start();
}

void HairPropsStep::MoveToNextStep() {
    setShown(objectAt(hairProps, UNLOCKABLE_PROP), false);
    Finish();
}

void HairPropsStep::Skip() {
    if (!Current(mShowing)) return;
    mPlacing = true; // no offer may start once the player has walked away from them
    Services::ads().ShowInterstitial("loseIt", [self = Ref<HairPropsStep>(this), showing = mShowing] {
        // Current cannot be used here, because Skip has itself set mPlacing and the test would
        // always fail.
        if (HairPropsStep* s = self.get(); s && s->mShowing == showing && s->gameObject()->activeInHierarchy())
            s->Finish();
    });
}

void HairPropsStep::Finish() {
    // MoveToNextStep is public and may be called besides the sequence; this keeps the phase from
    // being reported finished twice in one showing.
    if (mFinished) return;
    mFinished = true;
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

} // namespace tressel
