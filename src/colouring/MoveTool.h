#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace tressel {

class Animator;
class GameObject;
class Image;
class NearbyPainter;
struct AudioClip;

// The colouring brush: follows the finger inside a box (4 local units per screen height, up to
// 0.3 past each side), hovers just above the hair by casting a ray onto the hair colliders
// (layer 8) every physics step, switches the nearby painters on when a drag starts, and parks
// (gliding to the local origin, deaf to drags) while a group is lowered and the next lifted.
class MoveTool : public Component {
public:
    static constexpr float kBoxOvershoot = 0.3f;
    static constexpr float kDragSensitivity = 4.0f;
    static constexpr float kReturnSpeed = 6.0f;
    static constexpr int kHairLayerMask = 1 << 8;

    Vec3 _currentPosition{};
    Vec2 _horizontalBounds{-1, 1}; // min, max of local x
    Vec2 _verticalBounds{-1, 1};   // min, max of local y
    float hoverDistance = 0.05f;
    GameObject* raycaster = nullptr;
    GameObject* _brushRestPos = nullptr;
    Vec3 brushStartPos{};
    bool _finished = true;
    Vec3 _targetPosition{};
    Animator* brushAnim = nullptr;
    GameObject* tutorial = nullptr;
    NearbyPainter* hit_paint = nullptr;
    NearbyPainter* hit_bump = nullptr;
    const AudioClip* audioClip = nullptr;
    float loadTimer = 0;
    GameObject* paintBrush = nullptr;
    Image* img_filler = nullptr;
    GameObject* foreheadPaint = nullptr;

    // Hands the tool to the player.
    void MoveToStartPosition() { _finished = false; }

    Vec3 ClampToBox(Vec3 p) const;

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void fixedUpdate() override;

private:
    void DragStarted();
    void Dragged(Vec2 delta);
    void DragEnded();
    void ColorFinished();
};

} // namespace tressel
