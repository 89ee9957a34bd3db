#pragma once

#include "play/Controls.h"
#include "play/PhasePlayer.h"

#include "platform/Math.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tressel {

class Button;
class Engine;
class GameObject;
class ScriptedInput;

// Plays the accessory phase: taps one accessory of the row, presses on the scene to send it,
// and taps Next.
std::unique_ptr<PhasePlayer> makeAccessoryPlayer();
// Plays the extension phase: on some visits takes an offer through its advertisement, on others
// (and whenever no advertisement is ready) taps skip; on a VIP level taps one of the eight.
std::unique_ptr<PhasePlayer> makeHairExtensionPlayer();
// Plays the prop phase: takes an offer through its advertisement on some visits, otherwise
// waits for the skip button and taps it.
std::unique_ptr<PhasePlayer> makeHairPropsPlayer();

// Shared by the three: buttons and free spots as a person sees them.
namespace playing {
// The usable buttons below group, in scene order; none when the group is hidden.
std::vector<Button*> usableButtons(GameObject* group);
// A spot of the screen with no control under it, where a press reaches the scene.
std::optional<Vec2> freeSpot(Engine& engine);
void press(ScriptedInput& input, Vec2 at);

// An offer taken through its advertisement on the visits the seed chooses (never without
// advertisements), else skipped: the extension's and the prop's choice.
class OfferChooser {
public:
    // An advertisement closed without its reward leaves the offers: so many tries, then skip.
    static constexpr int kTries = 3;
    void begin(PlayContext& ctx);
    // Taps a usable offer, or else the skip button once it can be used.
    void act(PlayContext& ctx, std::span<Button* const> offers, GameObject* skip);

private:
    bool take_ = false;
    int tries_ = 0;
};
} // namespace playing

} // namespace tressel
