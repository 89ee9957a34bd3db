#include "services/AudioController.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "progression/Progress.h"
#include "shared/TimedEventPopup.h"

namespace tressel {

AudioController* AudioController::instance = nullptr;

namespace {
// The settings are named crossed with what they gate: SoundStatus (stored as isSoundOn) gates
// the three effect sources, and SFXStatus (stored as isSFXOn) gates the background music. The
// stored names and the settings screen depend on this, so it stays as it is.
bool effectsOn() { return Progress::Instance().SoundStatus(); }
bool musicOn() { return Progress::Instance().SFXStatus(); }
} // namespace

void AudioController::awake() {
    if (instance && instance != this) {
        gameObject()->engine().destroy(this);
        return;
    }
    listen(Progress::Instance().OnSFXChanged, [this] { UpdateSFX(); });
    UpdateSFX();
    instance = this;
    gameObject()->engine().dontDestroyOnLoad(gameObject());

    listen(TimedEventPopup::STEPopupShown, [this] {
        for (AudioSource* s : {audioSource1, audioSource2, audioSource3})
            if (s) s->stop();
    });
}

void AudioController::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioController::PlayOn(AudioSource* source, const AudioClip* clip) {
    if (!effectsOn() || !source) return;
    // Playing a clip on a source replaces whatever it was playing.
    source->clip = clip;
    source->play();
}

void AudioController::PlayAudio(const AudioClip* clip) { PlayOn(audioSource1, clip); }
void AudioController::PlayAudio2(const AudioClip* clip) { PlayOn(audioSource2, clip); }
void AudioController::PlayAudio3(const AudioClip* clip) { PlayOn(audioSource3, clip); }

void AudioController::StopAudio() {
    if (effectsOn() && audioSource1) audioSource1->stop();
}

void AudioController::PauseeeAudio() { StopAudio(); }

void AudioController::PauseAudio() {
    if (effectsOn() && audioSource1) audioSource1->pause();
}

bool AudioController::IsPlaying() const { return audioSource1 && audioSource1->isPlaying(); }

void AudioController::PauseBackgrndAudio() {
    if (musicOn() && backgrndAudioSource) backgrndAudioSource->pause();
}

void AudioController::ResumeBackgrndAudio() {
    if (musicOn() && backgrndAudioSource) backgrndAudioSource->play();
}

void AudioController::UpdateSFX() {
    if (!backgrndAudioSource) return;
    if (musicOn())
        backgrndAudioSource->play();
    else
        backgrndAudioSource->stop();
}

} // namespace tressel
