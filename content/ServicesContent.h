#pragma once

namespace tressel {

class Engine;
class GameObject;
class AudioController;
class CameraBlendController;
class CameraManager;
class HapticsManager;
class InputManager;

// Resource paths of the game's sound clips, for the content that wires tools and screens.
namespace clips {
inline constexpr const char* kBackgroundMusic = "Audio/BackgroundMusic";
inline constexpr const char* kScissors = "Audio/Scissors";
inline constexpr const char* kMassage = "Audio/Massage";
inline constexpr const char* kHandRubbing = "Audio/HandRubbing";
inline constexpr const char* kWater = "Audio/Water";
inline constexpr const char* kIron = "Audio/Iron";
inline constexpr const char* kBrush = "Audio/Brush";
inline constexpr const char* kPlacement = "Audio/Placement";
inline constexpr const char* kLevelComplete = "Audio/LevelComplete";
inline constexpr const char* kCoins = "Audio/Coins";
inline constexpr const char* kStars = "Audio/Stars";
inline constexpr const char* kItemUnlock = "Audio/ItemUnlock";
inline constexpr const char* kToolUnlock = "Audio/ToolUnlock";
inline constexpr const char* kSalonUpgrade = "Audio/SalonUpgrade";
} // namespace clips

// What buildServices made, for wiring the components that use the services.
struct ServicesObjects {
    CameraManager* cameraManager = nullptr;
    CameraBlendController* blendController = nullptr;
    InputManager* inputManager = nullptr;
    AudioController* audioController = nullptr;
    HapticsManager* hapticsManager = nullptr;
};

// Registers the sound clips once; clips already registered are kept, so sources holding them
// stay valid across scene loads.
void registerServiceClips();

// Builds the feedback and camera services of the main scene: the camera rig (nine views, the
// real camera with its blend controller, the CameraManager) and the haptics service under
// parent, and the input and audio services as root objects of their own, since those survive
// scene changes and take their whole tree with them.
ServicesObjects buildServices(Engine& engine, GameObject* parent);

} // namespace tressel
