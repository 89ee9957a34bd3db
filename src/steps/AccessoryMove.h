#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace tressel {

class AccessoryStep;
class GameObject;

// One accessory of the step: waits at its start point while shown and, on a press anywhere
// (or a touch of the target collider), flies onto the customer.
class AccessoryMove : public Component {
public:
    static constexpr const char* kTargetTag = "accessory_target";
    static constexpr float kApproachRate = 10.0f;
    static constexpr float kArrivalDistance = 0.01f;
    static constexpr float kEffectSeconds = 2.0f;

    // Its first child is the arrival effect.
    GameObject* targetPos = nullptr;
    GameObject* startPos = nullptr;
    bool isTargetFound = false;
    bool isPlaced = false;
    AccessoryStep* accessoryStep = nullptr;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    void OnDragStarted(Vec2 position);
    Subscriptions mDrag;
};

} // namespace tressel
