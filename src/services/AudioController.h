#pragma once

#include "platform/Component.h"

namespace tressel {

class AudioSource;
struct AudioClip;

// The game's sounds: three effect sources and the background music, gated by the player's two
// sound settings. One controller serves the whole run and survives scene changes; a second one
// removes itself.
class AudioController : public Component {
public:
    static AudioController* instance;

    // Scene references.
    AudioSource* audioSource1 = nullptr; // tool sounds and most effects
    AudioSource* audioSource2 = nullptr;
    AudioSource* audioSource3 = nullptr; // for PlayAudio components
    AudioSource* backgrndAudioSource = nullptr;

    void PlayAudio(const AudioClip* clip);
    void PlayAudio2(const AudioClip* clip);
    void PlayAudio3(const AudioClip* clip);
    void StopAudio();
    void PauseeeAudio();
    void PauseAudio();
    bool IsPlaying() const;
    void PauseBackgrndAudio();
    void ResumeBackgrndAudio();
    // Plays or stops the music to follow the music setting.
    void UpdateSFX();

protected:
    void awake() override;
    void onDestroy() override;

private:
    void PlayOn(AudioSource* source, const AudioClip* clip);
};

} // namespace tressel
