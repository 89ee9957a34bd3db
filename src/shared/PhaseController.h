#pragma once

#include "platform/Event.h"
#include "platform/Object.h"
#include "shared/State.h"

namespace tressel {

class GameObject;
class Image;

// The play phases controller as the mini-games, the scoring and the timed event see it: the
// shared working data of one visit, the news of play starting and ending, and the call that
// ends the phase being played. PlayPhasesControl is the one that runs the phases.
class PhaseController : public State {
public:
    Event<> OnAllPhasesComplete;
    Event<> OnGameplayCanceled;
    Event<> OnGameplayStarted;
    Event<> OnGameStarted;

    // ---- shared working data of one visit ----
    Ref<GameObject> CURR_HAIR;
    GameObject* hairHolder = nullptr;
    int starRatingCounter = 0;
    Image* mirror_hair_patch = nullptr;
    int CURR_MINI_TOOL = 0;
    int SELECTED_ACCESSORY = -1;
    int SELECTED_EXTENSION = -1;
    int SELECTED_HAIR_PROPS = -1;
    int CURR_DRESS_NO = 0;
    int CURR_DRESS_TEXTURE = 1;
    int CURR_FOREHEAD = 0;
    int CURR_DRESS_COLOR = 0;
    int SUNGLASSES_NO = 0;
    int COLOR_FRAME = 0;
    int EARING_TYPE = 0;
    int COLOR_EARING = 0;
    int COLOR_GEMS = 0;
    int COLOR_HANDBAG = 0;
    int COLOR_SCARF = 0;

    // The step being played is done: on to the next phase, or the visit's end.
    virtual void _OnPhaseFinished() = 0;
    // How many phases of this visit have been played so far (passed ones do not count).
    virtual int CurrentPhaseNumber() const = 0;
};

} // namespace tressel
