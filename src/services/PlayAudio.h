#pragma once

#include "platform/Component.h"

namespace tressel {

struct AudioClip;

// Plays its clip on the audio service's third source every time its object is shown.
class PlayAudio : public Component {
public:
    const AudioClip* audioClip = nullptr;

protected:
    void onEnable() override;
};

} // namespace tressel
