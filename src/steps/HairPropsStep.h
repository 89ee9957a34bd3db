#pragma once

#include "platform/Component.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tressel {

class GameObject;
class HapticsManager;
class Image;
class PhaseController;
struct AudioClip;
struct Sprite;

// The hair-prop mini-game: a prop taken through a rewarded advertisement is shown on the
// customer with a sparkle and praise, then the phase ends by itself; or the player skips.
class HairPropsStep : public Component {
public:
    static constexpr const char* kLocation = "newAccessoryOffer";

    PhaseController* mPlayPhasesControl = nullptr;
    // The props on the customer, by prop index (prop number - 1).
    std::vector<GameObject*> hairProps;
    GameObject* panelHairProps = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;
    std::vector<GameObject*> endMessages;
    GameObject* particleEffect = nullptr;
    int UNLOCKABLE_PROP = 0;
    std::vector<const Sprite*> sprite_props;
    Image* img_props = nullptr;
    const std::array<std::string, 5> propNames{"Hat", "Hair Band", "Bunny Band", "Ribbon", "Wonder woman"};
    GameObject* raysBlue = nullptr;
    GameObject* raysPurple = nullptr;

    // txt_id: the prop number of the pressed offer.
    void OpenSurprise(const std::string& txt_id);
    void Skip();
    void MoveToNextStep();

protected:
    void onEnable() override;
    void update() override;

private:
    void Place(int index);
    void Finish();
    // This showing is on screen and no prop or skip is under way.
    bool Current(std::uint64_t showing) const;
    std::uint64_t mShowing = 0;
    bool mPlacing = false;
    bool mFinished = false;
};

} // namespace tressel
