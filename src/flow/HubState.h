#pragma once

#include "shared/State.h"

namespace tressel {

class CameraManager;
class CharacterHandler;
class ConfirmationUi;
class GameFlow;
class GameObject;
class HubUi;
class HubUiEvents;

// The salon between customers: brings the next customer in, marks an affordable upgrade,
// routes the hub buttons, and asks before quitting on the back key.
class HubState : public State {
public:
    GameObject* mHubUi = nullptr;
    HubUiEvents* mHubUiEvents = nullptr;
    GameObject* mainHubScene = nullptr;
    GameObject* coinsObj = nullptr;
    GameObject* fadeIn = nullptr;
    GameObject* btn_salon = nullptr;
    GameObject* btn_tools = nullptr;
    CharacterHandler* characterHandler = nullptr;
    ConfirmationUi* mConfirmationUi = nullptr;
    CameraManager* cameraManager = nullptr;
    GameObject* mainCamera = nullptr;

    GameFlow* mGameFlow = nullptr;
    bool isFirstCharacterDone = false;
    int lastMilestone = 0;

    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

    void OnPlayClicked();
    void OnNailShapesClicked();
    void OnToolsClicked();
    void OnSalonClicked();
    void OnSettingsClicked();
    void OnCollectionClicked();
    void OnVipStarted();
    void OnVipSkipped();

    void SpawnDelay();
    void VipSpawnDelay();
    void StopPlay();

protected:
    void awake() override;

private:
    HubUi* hubScreen() const;
};

} // namespace tressel
