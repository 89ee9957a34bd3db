#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"

namespace tressel {

class GameObject;
class HapticsManager;
class Image;
class ParticleSystem;
class WashingStep;
struct AudioClip;

// The shower handle. Drags move it over the hair within its bounds (a little past them, springing
// back); while the finger is down the spray runs and its collision volume washes foam particles
// away. The shower is done on the first drag frame that finds fewer than 200 left.
class ShowerHandle : public Component {
public:
    static constexpr float _overshootAmount = 0.3f;
    static constexpr float _dumpedSpeed = 3.0f;
    static constexpr float _sensitivity = 4.0f;
    static constexpr float _moveDownAmount = 2.5f;
    static constexpr int kFoamLeftWhenDone = 200;

    // ---- scene ----
    Vec2 _horizontalBounds{};
    Vec2 _verticalBounds{};
    float _baseHeight = 0;
    bool _finished = false;
    GameObject* tutorialLoop = nullptr;
    ParticleSystem* particleSys_shower = nullptr;
    GameObject* particle_collider = nullptr;
    ParticleSystem* foam_particleSys = nullptr;
    Image* progressBar = nullptr;
    WashingStep* washingStep = nullptr;
    WashingStep* _washingStep = nullptr;
    GameObject* waterStartPos = nullptr;
    GameObject* waterEndPos = nullptr;
    GameObject* waterBasin = nullptr;
    GameObject* outPos = nullptr;
    const AudioClip* audioClip = nullptr;
    HapticsManager* hapticsManager = nullptr;

    // ---- state ----
    GameObject* _transformCached = nullptr;
    Vec3 _currentPosition{};
    bool showerEnded = false;
    bool dragInitiated = false;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    void OnDragStarted();
    void OnDragged(Vec2 delta);
    void OnDragEnded();
    void Release();

    Subscriptions mDragSubscriptions;
};

} // namespace tressel
