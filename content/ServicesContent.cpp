#include "ServicesContent.h"

#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/CameraRig.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "services/AudioController.h"
#include "services/CameraManager.h"
#include "services/HapticsManager.h"
#include "services/InputManager.h"

namespace tressel {

void registerServiceClips() {
    struct ClipDef {
        const char* path;
        const char* name;
        float seconds;
    };
    static constexpr ClipDef kClips[] = {
        {clips::kBackgroundMusic, "BackgroundMusic", 96.0f},
        {clips::kScissors, "Scissors", 1.0f},
        {clips::kMassage, "Massage", 1.5f},
        {clips::kHandRubbing, "HandRubbing", 0.8f},
        {clips::kWater, "Water", 2.0f},
        {clips::kIron, "Iron", 1.2f},
        {clips::kBrush, "Brush", 1.0f},
        {clips::kPlacement, "Placement", 0.6f},
        {clips::kLevelComplete, "LevelComplete", 2.5f},
        {clips::kCoins, "Coins", 1.0f},
        {clips::kStars, "Stars", 0.5f},
        {clips::kItemUnlock, "ItemUnlock", 1.5f},
        {clips::kToolUnlock, "ToolUnlock", 1.5f},
        {clips::kSalonUpgrade, "SalonUpgrade", 1.2f},
    };
    for (const ClipDef& c : kClips)
        if (!Resources::exists(c.path)) Audio::addClip(c.path, c.name, c.seconds);
}

namespace {

GameObject* view(Engine& engine, GameObject* rig, const char* name, Vec3 position, Vec3 euler) {
    GameObject* v = engine.createObject(name, rig);
    v->setLocalPosition(position);
    v->setLocalEulerAngles(euler);
    v->addComponent<VirtualCamera>();
    // The hub view is the first one the game shows; the others wait for their stage.
    v->setActive(false);
    return v;
}

void buildCameraRig(Engine& engine, GameObject* parent, ServicesObjects& out) {
    GameObject* rig = engine.createObject("CameraRig", parent);
    GameObject* camera = engine.createObject("Main Camera", rig);
    out.blendController = camera->addComponent<CameraBlendController>();
    // The real camera the scene is seen through (and the pointer reaches colliders through).
    camera->setTag("MainCamera");
    camera->addComponent<Camera>();

    auto* m = rig->addComponent<CameraManager>();
    // The customer's head sits about the rig's origin; each view looks at it from its stage.
    m->cam_Hub = view(engine, rig, "cam_Hub", {0, 0.1f, -4.0f}, {8, 0, 0});
    m->cam_base = view(engine, rig, "cam_base", {0, 0.0f, -2.2f}, {10, 0, 0});
    m->cam_step1 = view(engine, rig, "cam_step1", {0, 0.2f, -1.2f}, {15, 0, 0});
    m->cam_step2 = view(engine, rig, "cam_step2", {-0.4f, 0.2f, -1.1f}, {15, 20, 0});
    // Washing frames the hair with the shampoo hands' whole path, from where they come in at its
    // upper right; then, from the left and turned as the shower's drags are, the shower handle's
    // whole reach in front of the hair.
    m->cam_step3_shampoo = view(engine, rig, "cam_step3_shampoo", {0.075f, 0.6f, -1.45f}, {22, 0, 0});
    m->cam_step3_washing = view(engine, rig, "cam_step3_washing", {-0.35f, 0.6f, -1.5f}, {22, 15, 0});
    m->cam_step4 = view(engine, rig, "cam_step4", {0, 0.1f, -1.3f}, {12, 0, 0});
    m->cam_cutScene = view(engine, rig, "cam_cutScene", {0, -0.1f, -2.8f}, {5, 0, 0});
    m->cam_insta = view(engine, rig, "cam_insta", {0, 0.0f, -1.6f}, {0, 0, 0});
    m->cam_Hub->setActive(true);
    m->blendController = out.blendController;
    out.cameraManager = m;
}

void buildAudio(Engine& engine) {
    GameObject* root = engine.createObject("AudioController");
    auto source = [&](const char* name) {
        return engine.createObject(name, root)->addComponent<AudioSource>();
    };
    auto* a = root->addComponent<AudioController>();
    a->audioSource1 = source("AudioSource1");
    a->audioSource2 = source("AudioSource2");
    a->audioSource3 = source("AudioSource3");
    a->backgrndAudioSource = source("BackgroundMusic");
    a->backgrndAudioSource->clip = Resources::load<AudioClip>(clips::kBackgroundMusic);
    a->backgrndAudioSource->loop = true;
    a->backgrndAudioSource->volume = 0.5f;
}

} // namespace

ServicesObjects buildServices(Engine& engine, GameObject* parent) {
    registerServiceClips();
    ServicesObjects out;
    {
        // Set-up waits until everything is wired, as it would for a scene read from a file.
        Engine::BuildScope scope(engine);
        buildCameraRig(engine, parent, out);
        engine.createObject("InputManager")->addComponent<InputManager>();
        buildAudio(engine);
        GameObject* haptics = engine.createObject("HapticsManager", parent);
        auto* h = haptics->addComponent<HapticsManager>();
        h->vibration = haptics->addComponent<HapticFeedback>();
        out.hapticsManager = h;
    }
    // When the scene is built again, the new input and audio services have removed themselves
    // in favour of the ones that survived; hand out the live ones.
    out.inputManager = InputManager::mInstance;
    out.audioController = AudioController::instance;
    return out;
}

} // namespace tressel
