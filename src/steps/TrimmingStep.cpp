/*
 * Hands the current hair's trimming data to the scissors and runs the timed ending once the cut is
 * done. _onHairSpawned fills the Trimmer's fields from the HairData of CURR_HAIR and has to run
 * before the Trimmer's own OnHairSpawned, which starts a run on those fields. OnTrimmingEnd plays
 * the ending up to the Next button, and StepCompleted then ends the phase, either directly or
 * through an ad whose answer is matched against mShowing.
 */
#include "steps/TrimmingStep.h"

#include "hair/HairData.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "shared/PhaseController.h"
#include "steps/Trimmer.h"

namespace tressel {

namespace {
HairData* currentHairData(const PhaseController* control) {
    GameObject* hair = control ? control->CURR_HAIR.get() : nullptr;
    return hair ? hair->getComponent<HairData>() : nullptr;
}
} // namespace

void TrimmingStep::_onHairSpawned() {
    HairData* hair = currentHairData(mPlayPhasesControl);
    // Without a hair the path is an empty list, so the scissors get no waypoints from an earlier
    // customer and stay where they are.
    const std::vector<Ref<GameObject>> path = hair ? hair->positions : std::vector<Ref<GameObject>>{};
    const GameObject* first = path.empty() ? nullptr : path.front().get();
    if (restPos && first) restPos->setPosition(first->position());

    Trimmer* scissors = trimmer ? trimmer->getComponent<Trimmer>() : nullptr;
    if (scissors) {
        scissors->moveTrimmerOut = false;
        scissors->trimHair = hair ? hair->_meshToTrim : Ref<GameObject>{};
        scissors->positions = path;
        scissors->currHair = mPlayPhasesControl ? mPlayPhasesControl->CURR_HAIR : Ref<GameObject>{};
        scissors->scissor_parent = anim_scissorParent;
        scissors->trimmingStep = this;
        scissors->tutorialSign = tutSign;
        scissors->progressBar = progBar;
    }
    if (trimmer && first) {
        trimmer->setPosition(first->position());
        trimmer->setRotation(first->rotation());
    }
    setShown(trimmer, true);
}

// The waits add up: the scissors leave at 0.5 s, the message and the removal of the trimmed mesh
// follow at 1 s, and the button replaces the scissors at 2 s. The hair is looked up again inside
// the step, as it may have changed meanwhile.
void TrimmingStep::OnTrimmingEnd() {
    sequence()
        .wait(0.5f)
        .then([this] {
            if (Trimmer* t = trimmer ? trimmer->getComponent<Trimmer>() : nullptr) t->moveTrimmerOut = true;
        })
        .wait(0.5f)
        .then([this] {
            ShowMessages();
            if (HairData* hair = currentHairData(mPlayPhasesControl)) {
                if (Animator* line = hair->blinkingLine ? hair->blinkingLine->getComponent<Animator>() : nullptr)
                    line->SetTrigger("fadeOut");
                if (GameObject* cut = hair->_meshToTrim.get()) gameObject()->engine().destroy(cut);
            }
        })
        .wait(1.0f)
        .then([this] {
            setShown(trimmer, false);
            setShown(nextBtn, true);
        })
        .start();
}

void TrimmingStep::ShowMessages() {
    if (endMessages.empty()) return;
    const int pick = Random::range(0, static_cast<int>(endMessages.size()));
    setShown(endMessages[static_cast<std::size_t>(pick)], true);
}

void TrimmingStep::StepCompleted() {
    setShown(nextBtn, false);
    const Progress& p = Progress::Instance();
    // VIP levels and levels below 2 finish at once; otherwise AdFinished ends the phase.
    if (p.IS_VIP_LEVEL() || p.CurrentLevel() < 2) {
        if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
        return;
    }
    ShowInterstitial();
}

// Each showing gets a new number, which makes an ad answer from an earlier one recognisable.
void TrimmingStep::onEnable() { ++mShowing; }

void TrimmingStep::ShowInterstitial() {
    Services::ads().ShowInterstitial("postTrimming", [self = Ref<TrimmingStep>(this), showing = mShowing] {
        if (TrimmingStep* s = self.get()) s->AdFinished(showing);
    });
}

void TrimmingStep::AdFinished(std::uint64_t showing) {
    // The answer may come after the customer was abandoned, even once the next one is in: then it
    // ends nothing.
    if (showing != mShowing || !gameObject()->activeInHierarchy()) return;
    if (mPlayPhasesControl) mPlayPhasesControl->_OnPhaseFinished();
}

} // namespace tressel
