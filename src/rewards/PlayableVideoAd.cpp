/*
 * Turns the pointer's horizontal position into a reward multiplier. While the bar runs, each
 * update writes the label of the zone under the pointer; CheckPosition stops the bar, reads the
 * zone once more and returns the result.
 */
#include "rewards/PlayableVideoAd.h"

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Ui.h"

#include <string>

namespace tressel {

std::optional<PlayableVideoAd::Zone> PlayableVideoAd::ZoneAt(float x) {
    // The centre zone takes both of its ends, so -50 and 50 are 5X. Zones to the left take their
    // lower end: -150 is 4X and -250 is 3X.
    if (x >= -50 && x <= 50) return Zone{"CLAIM 5X", 5, 3};
    if (x >= -150 && x < -50) return Zone{"CLAIM 4X", 4, 2};
    if (x > 50 && x < 150) return Zone{"CLAIM 4X", 4, 4};
    if (x >= -250 && x < -150) return Zone{"CLAIM 3X", 3, 1};
    if (x > 150 && x < 250) return Zone{"CLAIM 3X", 3, 5};
    // The two outermost zones share one label, index 0.
    if ((x >= -350 && x < -250) || (x > 250 && x < 350)) return Zone{"CLAIM 2X", 2, 0};
    return std::nullopt;
}

float PlayableVideoAd::PointerX() const { return pointer ? pointer->localPosition().x : 0.0f; }

void PlayableVideoAd::update() {
    // Between zones the text keeps the last label written.
    if (auto zone = ZoneAt(PointerX()); zone && txt_multiplier) txt_multiplier->text = std::string(zone->label);
}

void PlayableVideoAd::ActivateBar() {
    move = true;
    SetBarSpeed(1);
}

void PlayableVideoAd::StopAnimation() { SetBarSpeed(0); }

// Unlike ActivateBar this leaves move alone, so after CheckPosition the flag stays false.
void PlayableVideoAd::ResetAnimation() { SetBarSpeed(1); }

// With the pointer at -200, multiplier becomes 3, label 1 blinks, the text reads "CLAIM 3X" and 2
// is returned.
int PlayableVideoAd::CheckPosition() {
    move = false;
    StopAnimation();
    if (auto zone = ZoneAt(PointerX())) {
        multiplier = zone->multiplier;
        if (GameObject* label = multiplierTexts[static_cast<std::size_t>(zone->blinkingLabel)])
            if (auto* a = label->getComponent<Animator>()) a->Play("blink");
    }
    if (txt_multiplier) txt_multiplier->text = "CLAIM " + std::to_string(multiplier) + "X";
    return multiplier - 1;
}

void PlayableVideoAd::SetBarSpeed(float speed) {
    // Stored even without an animator, so BarSpeed() still answers.
    mBarSpeed = speed;
    if (barAnimator) barAnimator->speed = speed;
}

} // namespace tressel
