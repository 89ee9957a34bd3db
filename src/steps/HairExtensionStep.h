#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <vector>

namespace tressel {

class GameObject;
class HapticsManager;
class PhaseController;
struct AudioClip;

// The extension mini-game: magic hands, a sparkle, and the chosen extension in place of the
// customer's hair, dressed in the hair's final colour; then praise, and the phase ends by itself.
class HairExtensionStep : public Component {
public:
    // Child i is extension i, each with one mesh renderer.
    GameObject* extensionHolder = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;
    std::vector<GameObject*> endMessages;
    PhaseController* mPlayPhasesControl = nullptr;
    GameObject* particleEffect = nullptr;
    GameObject* magicalHands = nullptr;

    void PickExtension(int index) { StartPlacement(index); }
    void MoveToNextStep();

    // Starts the placement of extension index; false (nothing starts) for an index that names
    // no extension or while a placement or the end of the phase is under way.
    bool StartPlacement(int index);
    // Ends the phase without an extension, unless one is being put on.
    void Skip();
    bool Busy() const { return mPlacing || mFinished; }

protected:
    void onEnable() override;

private:
    void Finish();
    std::uint64_t mShowing = 0;
    bool mPlacing = false;
    bool mFinished = false;
};

} // namespace tressel
