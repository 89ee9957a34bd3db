#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

class GameObject;
class HapticsManager;
class PhaseController;
struct AudioClip;

// The accessory mini-game: the chosen accessory waits with a tutorial hand, a press sends it
// onto the customer, praise follows, then Next ends the phase.
class AccessoryStep : public Component {
public:
    // Child i is accessory i, each with an AccessoryMove.
    GameObject* accessoryHolder = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;
    // Praise messages; the first three are used.
    std::vector<GameObject*> endMessages;
    PhaseController* mPlayPhasesControl = nullptr;
    GameObject* tutorialHand = nullptr;
    GameObject* nextBtn = nullptr;

    // txt_id: the decimal accessory index of the pressed button; anything else is ignored.
    void PickAccessory(const std::string& txt_id);
    void OnAccessoryPlaced();
    void StepCompleted();
    void ShowInterstitial();

protected:
    void onEnable() override;

private:
    void AdFinished(std::uint64_t showing);
    void Finish();
    // Counts showings, so an answer that arrives after the step was left belongs to no showing.
    std::uint64_t mShowing = 0;
    bool mFinished = false;
};

// The decimal integer a choice button carries, or -1 when the text is not one in [0, limit).
int ParseChoiceIndex(const std::string& text, int limit);

} // namespace tressel
