#pragma once

#include "platform/Component.h"

namespace tressel {

class WashingHands;
struct AudioClip;

// Takes the hands' animation events: their arrival and the rubbing sound.
class WashingAnimationEvenHandler : public Component {
public:
    WashingHands* washingHands = nullptr;
    const AudioClip* audioClip = nullptr;

    void OnHandsIn();
    void OnHandRubbing();
    bool onAnimationEvent(const std::string& function) override;
};

} // namespace tressel
