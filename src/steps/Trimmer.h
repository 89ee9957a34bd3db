#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "progression/CustomerRequest.h"

#include <vector>

namespace tressel {

class Animator;
class GameObject;
class HapticsManager;
class ParticleSystem;
class TrimmingStep;
struct AudioClip;

// The scissors. While the finger is held they travel by themselves along the hair's waypoints,
// one step a frame; progress is how far across (in x) from the first to the last waypoint they
// have come. Lifting the finger pauses them; the cut is done once more than 99 % is across and
// they are heading for the last waypoint.
class Trimmer : public Component {
public:
    // ---- handed over by the step for each hair ----
    Ref<GameObject> trimHair; // the hair's trimming mesh; the clean-up destroys it
    std::vector<Ref<GameObject>> positions;
    Animator* scissor_parent = nullptr;
    GameObject* progressBar = nullptr;
    GameObject* tutorialSign = nullptr;
    TrimmingStep* trimmingStep = nullptr;
    Ref<GameObject> currHair;

    // ---- scene ----
    float movement_speed = 0; // hundredths of a distance unit per second
    GameObject* outPos = nullptr;
    ParticleSystem* particle_system = nullptr; // the falling hair bits
    Animator* scissor_animator = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;

    // ---- state of one run ----
    int cursor_position = 0;
    float step_fixed = 0;
    float step = 0;
    float maxX = 0, minX = 0;
    float initialLength = 0;
    float currentLength = 0;
    float progress = 0;
    float clip_ratio = 0;
    bool isTrimmingDone = false;
    bool isTrimmingStarted = false;
    bool dragInitiated = false;
    bool moveTrimmerOut = false;
    CustomerRequest request{};

    // Resets the scissors for a new run and starts listening to the finger.
    void OnHairSpawned();

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void OnDragStarted();
    void OnDragged();
    void OnDragEnded();
    void Release();
    void MoveAlongPath();
    void SetProgressFill(float fill);
    // The cut line on the trimming mesh's own material.
    void SetClip(float value);
    void PlayHairBits();
    void StopHairBits();
    void TintHairBits(Color color);
    int WaypointCount() const { return static_cast<int>(positions.size()); }

    Subscriptions mDragSubscriptions;
};

} // namespace tressel
