#pragma once

#include "meta/SalonUi.h"
#include "shared/State.h"

#include <string>
#include <vector>

namespace tressel {

class GameStateSwitch;
class GameObject;
class HapticFeedback;
struct AudioClip;

// The salon upgrades: shows the salon and its upgrades screen, pays for and applies upgrades,
// keeps the salon's look in step with the stored levels, and tells a new day's visit (start
// the day) from an ordinary one (back to the hub).
class SalonState : public State {
public:
    // Scene references.
    SalonUi* mSalonUi = nullptr;
    GameObject* coinsObj = nullptr;
    GameObject* mainHubScene = nullptr;
    GameObject* salonCamera = nullptr;
    GameObject* hubCamera = nullptr;
    GameObject* mainCamera = nullptr; // carries the camera blend
    std::vector<GameObject*> walls;
    GameObject* floor1 = nullptr;
    GameObject* salonFloor = nullptr;
    GameObject* inGameFloor = nullptr;
    GameObject* washingFloor = nullptr;
    GameObject* walkInFloor = nullptr;
    // Piece k shows from interior level k + 2 on.
    std::vector<GameObject*> interior;
    const AudioClip* audioClip = nullptr;
    GameObject* fadeIn = nullptr;
    HapticFeedback* vibration = nullptr;

    GameStateSwitch* mGameFlow = nullptr;
    // The day seen at the last visit.
    int lastMilestone = 0;

    void OnEnter() override;
    void OnExit() override;
    bool OnBackButtonPressed() override;

    // Resource paths of the looks, by level (level 2 is the third enumerator: "WallC").
    static std::string WallMaterialPath(int level);
    static std::string FloorMaterialPath(int level);

protected:
    void awake() override;

private:
    void Buy(SalonTrack track);
    void Upgrade(SalonTrack track);
    void RestoreLook();
    void ShowInteriorUpTo(int level);
    void ApplyWall(int level);
    void ApplyFloor(int level);
    void GoBack();
};

} // namespace tressel
