/*
 * Routes animation events by name, passing the hands' arrival to WashingHands and playing the
 * rubbing sound itself; the result tells the caller whether the name was known.
 */
#include "steps/WashingAnimationEvenHandler.h"

#include "services/AudioController.h"
#include "steps/WashingHands.h"

namespace tressel {

void WashingAnimationEvenHandler::OnHandsIn() {
    if (washingHands) washingHands->OnHandsIn();
}

void WashingAnimationEvenHandler::OnHandRubbing() {
    if (AudioController::instance) AudioController::instance->PlayAudio(audioClip);
}

bool WashingAnimationEvenHandler::onAnimationEvent(const std::string& function) {
    if (function == "OnHandsIn") OnHandsIn();
    else if (function == "OnHandRubbing") OnHandRubbing();
    else return false;
    return true;
}

} // namespace tressel
