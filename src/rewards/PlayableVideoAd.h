#pragma once

#include "platform/Component.h"

#include <array>
#include <optional>
#include <string_view>

namespace tressel {

class Animator;
class GameObject;
class TextEngineText;

// The multiplier bar: a pointer moving to and fro over zones labelled 2X to 5X. Reading it stops
// the pointer and makes the zone's label blink.
class PlayableVideoAd : public Component {
public:
    struct Zone {
        std::string_view label; // "CLAIM 5X"
        int multiplier;
        int blinkingLabel; // index into multiplierTexts
    };
    // The zone under a pointer at local x; none between or outside the zones (exactly 150, 250
    // and 350 belong to none).
    static std::optional<Zone> ZoneAt(float x);

    GameObject* pointer = nullptr;
    Animator* barAnimator = nullptr;
    int multiplier = 0;
    // 0 "2X", 1 left "3X", 2 left "4X", 3 "5X", 4 right "4X", 5 right "3X"; each blinks with "blink".
    std::array<GameObject*, 6> multiplierTexts{};
    TextEngineText* txt_multiplier = nullptr;
    GameObject* btn_watchAd = nullptr;
    bool move = true;

    // Stops the bar where it is and reads it: the multiplier minus 1.
    int CheckPosition();
    void ActivateBar();
    void StopAnimation();
    void ResetAnimation();

    // The speed the bar's animation was last given (0 stopped, 1 running).
    float BarSpeed() const { return mBarSpeed; }

protected:
    void update() override;

private:
    void SetBarSpeed(float speed);
    float PointerX() const;

    float mBarSpeed = 1.0f;
};

} // namespace tressel
