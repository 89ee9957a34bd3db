#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

#include <vector>

namespace tressel {

class Animator;
class Collider;
class GameObject;
class HapticsManager;
class Image;
class ParticleSystem;
class WashingStep;
struct AudioClip;

// The shampoo hands. After their entry animation, a held finger moves them one step a frame
// along the massage path, spreading foam by the distance they cover; the shampoo is done when
// they reach the last waypoint, and they fly out.
class WashingHands : public Component {
public:
    // Process-wide: the shampoo is done.
    static Event<> OnShampooDone;
    static void ResetShared() { OnShampooDone.clear(); }

    // ---- scene ----
    std::vector<GameObject*> positions;
    float movement_speed = 0;
    GameObject* outPos = nullptr;
    GameObject* tutorialHand = nullptr;
    Animator* finger1 = nullptr;
    Animator* finger2 = nullptr;
    Collider* handCollider = nullptr;
    ParticleSystem* foam_particleSys = nullptr;
    WashingStep* _washingStep = nullptr;
    Image* progressBar = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;

    // ---- state ----
    int cursor_position = 0;
    float step = 0;
    bool isShampooDone = true;
    bool moveHandsOut = false;
    bool dragInitiated = false;
    Vec3 startPos{};

    // The entry animation's event: input counts from now on.
    void OnHandsIn();

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void OnDragStarted();
    void OnDragged();
    void OnDragEnded();
    void Release();
    void StepAlongPath();
    // The share of the massage path behind the hands, from where they start to the last waypoint.
    float PathProgress() const;
    void SetMassage(bool on);

    Subscriptions mDragSubscriptions;
};

} // namespace tressel
