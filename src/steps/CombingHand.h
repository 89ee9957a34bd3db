#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

#include <array>
#include <vector>

namespace tressel {

class Animator;
class CombingStep;
class GameObject;
class HapticsManager;
class ParticleSystem;
class PhaseController;
class Renderer;
struct AudioClip;

// The hair iron. While the finger is held it slides down one side of the head and clips the
// coloured strands above it from the top, revealing the straight hair; two passes (strands 0 to
// 2, then 3 to 5), and between them it travels by itself to the start of the second pass.
class CombingHand : public Component {
public:
    static constexpr float kSlideSpeed = 0.6f; // units a second along the iron's own -x

    // ---- scene ----
    PhaseController* mPlayPhasesControl = nullptr;
    GameObject* tutorialLoop = nullptr;
    Animator* straightnerAnimator = nullptr;
    float movement_speed = 0;
    float ironTransitionSpeed = 1;
    std::vector<GameObject*> nextPosStartPoint;
    std::vector<GameObject*> positionsSC, positionsUC, positionsVC;
    CombingStep* combingStep = nullptr;
    ParticleSystem* particleSystem = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;

    // ---- set at activation ----
    std::array<Renderer*, 6> ironingHairRenderer{};
    Renderer* ironingHairRenderer1 = nullptr;
    Renderer* ironingHairRenderer2 = nullptr;

    // ---- state ----
    float step = 0;
    int ironingStepCount = 0;
    bool readyForIron = false;
    bool moveToNextPos = false;
    bool dragInitiated = false;
    int cursor_position = 0;
    float maxY = 0, minY = 0;
    float initialLength = 0;
    float currentLength = 0;
    float progress = 0;
    Vec3 startPos{};
    Quat startRot{};

    // Starts the move to the second pass.
    void MidInterstitial() { moveToNextPos = true; }
    // The progress below which a pass is complete for the current cut.
    static float PassThreshold();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void OnDragStarted();
    void OnDragged();
    void OnDragEnded();
    void Release();
    void IronHair();
    void NextStep();

    Subscriptions mDragSubscriptions;
};

} // namespace tressel
