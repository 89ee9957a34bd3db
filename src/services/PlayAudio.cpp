/*
 * Stops the first effect source, then starts this clip on the third.
 */
#include "services/PlayAudio.h"

#include "services/AudioController.h"

namespace tressel {

void PlayAudio::onEnable() {
    AudioController* audio = AudioController::instance;
    if (!audio) return;
    audio->StopAudio();
    audio->PlayAudio3(audioClip);
}

} // namespace tressel
