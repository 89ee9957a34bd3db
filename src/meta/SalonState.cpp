/*
 * Runs the salon visit and turns upgrades into stored levels and visible changes. A paid click
 * goes through Buy, which takes the price and calls Upgrade; a rewarded event goes straight to
 * Upgrade, which raises the level and shows the new look. The stored look is restored at creation,
 * while entering and leaving switch the cameras, the screen and the blend time.
 */
#include "meta/SalonState.h"

#include "meta/SalonSurface.h"
#include "platform/CameraRig.h"
#include "platform/Haptics.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "progression/Progress.h"
#include "services/AudioController.h"
#include "shared/GameStateSwitch.h"

namespace tressel {

namespace {
constexpr float kSalonBlendSeconds = 1.2f;
constexpr float kLeavingBlendSeconds = 0.1f;

void setBlendTime(GameObject* camera, float seconds) {
    if (auto* blend = camera ? camera->getComponent<CameraBlendController>() : nullptr) blend->defaultBlendTime = seconds;
}
} // namespace

std::string SalonState::WallMaterialPath(int level) {
    return "Prefab/SalonUpgrade/WallUpgrades/" + std::string(EnumName(static_cast<Wall>(level)));
}

std::string SalonState::FloorMaterialPath(int level) {
    return "Prefab/SalonUpgrade/FloorUpgrades/" + std::string(EnumName(static_cast<Floor>(level)));
}

void SalonState::awake() {
    mGameFlow = getComponent<GameStateSwitch>();
    if (mSalonUi) {
        setShown(mSalonUi->gameObject(), false);
        listen(mSalonUi->OnInteriorUpgradeClicked, [this] { Buy(SalonTrack::Interior); });
        listen(mSalonUi->OnWallUpgradeClicked, [this] { Buy(SalonTrack::Wall); });
        listen(mSalonUi->OnFloorUpgradeClicked, [this] { Buy(SalonTrack::Floor); });
        // Rewarded events skip Buy and its price: SalonUi raises them after a watched
        // advertisement or for a used free upgrade.
        listen(mSalonUi->OnInteriorUpgradeRewarded, [this] { Upgrade(SalonTrack::Interior); });
        listen(mSalonUi->OnWallUpgradeRewarded, [this] { Upgrade(SalonTrack::Wall); });
        listen(mSalonUi->OnFloorUpgradeRewarded, [this] { Upgrade(SalonTrack::Floor); });
        listen(mSalonUi->OnBackClicked, [this] { GoBack(); });
    }
    // The day at creation counts as seen, so the first visit is a new day only if the day has
    // moved on since.
    lastMilestone = Progress::Instance().CurrentMilestone();
    RestoreLook();
}

void SalonState::RestoreLook() {
    const Progress& p = Progress::Instance();
    // Level 1 of each track is the salon as built.
    if (p.InteriorLevel() >= 2) ShowInteriorUpTo(p.InteriorLevel());
    if (p.WallLevel() >= 2) ApplyWall(p.WallLevel());
    if (p.FloorLevel() >= 2) ApplyFloor(p.FloorLevel());
}

void SalonState::ShowInteriorUpTo(int level) {
    // Piece 0 belongs to level 2, so level 4 shows pieces 0, 1 and 2. The size test ends the loop
    // when the scene has fewer pieces.
    for (int k = 0; k <= level - 2 && k < static_cast<int>(interior.size()); ++k) setShown(interior[static_cast<std::size_t>(k)], true);
}

void SalonState::ApplyWall(int level) {
    const auto* asset = Resources::load<MaterialAsset>(WallMaterialPath(level));
    for (GameObject* w : walls) SalonSurface::Assign(w, asset);
}

void SalonState::ApplyFloor(int level) {
    // salonFloor and walkInFloor take the place of floor1. The other two floors only receive the
    // material, and their visibility is left alone.
    setShown(floor1, false);
    setShown(salonFloor, true);
    setShown(walkInFloor, true);
    const auto* asset = Resources::load<MaterialAsset>(FloorMaterialPath(level));
    for (GameObject* f : {salonFloor, walkInFloor, inGameFloor, washingFloor}) SalonSurface::Assign(f, asset);
}

void SalonState::Buy(SalonTrack track) {
    Progress& p = Progress::Instance();
    const int price = SalonUi::Price(track);
    // A press without enough currency ends here, with nothing spent and no level raised.
    if (!p.CanAfford(price)) return;
    p.SetCurrency(p.Currency() - price);
    Upgrade(track);
}

void SalonState::Upgrade(SalonTrack track) {
    if (AudioController::instance) AudioController::instance->PlayAudio2(audioClip);
    if (vibration) vibration->mediumImpact();
    Progress& p = Progress::Instance();
    switch (track) {
    case SalonTrack::Interior: {
        const int level = p.InteriorLevel() + 1;
        p.SetInteriorLevel(level);
        // Reaching level 2 shows piece 0, level 3 piece 1. A level beyond the last piece is still
        // stored, but nothing new appears.
        const int piece = level - 2;
        if (piece >= 0 && piece < static_cast<int>(interior.size())) {
            GameObject* o = interior[static_cast<std::size_t>(piece)];
            setShown(o, true);
            // Only the piece just gained plays its effects, held by its first child; RestoreLook
            // shows pieces without them.
            if (o) SalonSurface::PlayEffects(o->child(0));
        }
        break;
    }
    case SalonTrack::Wall:
        p.SetWallLevel(p.WallLevel() + 1);
        ApplyWall(p.WallLevel());
        break;
    case SalonTrack::Floor:
        p.SetFloorLevel(p.FloorLevel() + 1);
        ApplyFloor(p.FloorLevel());
        break;
    }
}

void SalonState::OnEnter() {
    setBlendTime(mainCamera, kSalonBlendSeconds);
    if (mSalonUi) setShown(mSalonUi->gameObject(), true);
    const int milestone = Progress::Instance().CurrentMilestone();
    // With day 3 remembered and day 4 current, this visit offers the start button instead of back.
    // Remembering 4 makes the next visit that day an ordinary one.
    const bool newDay = lastMilestone < milestone;
    if (newDay) lastMilestone = milestone;
    if (mSalonUi) {
        setShown(mSalonUi->btn_startNewDay ? mSalonUi->btn_startNewDay->gameObject() : nullptr, newDay);
        setShown(mSalonUi->btn_back ? mSalonUi->btn_back->gameObject() : nullptr, !newDay);
    }
    setShown(coinsObj, true);
    setShown(mainHubScene, true);
    setShown(salonCamera, true);
    setShown(hubCamera, false);
    setShown(fadeIn, true);
}

void SalonState::OnExit() {
    if (mSalonUi) setShown(mSalonUi->gameObject(), false);
    setShown(mainHubScene, false);
    setShown(salonCamera, false);
    setShown(fadeIn, false);
    setBlendTime(mainCamera, kLeavingBlendSeconds);
}

bool SalonState::OnBackButtonPressed() {
    GoBack();
    return true;
}

void SalonState::GoBack() {
    // OnExit turns the salon camera off but not the hub camera on, so that has to happen here
    // before the switch.
    setShown(hubCamera, true);
    if (mGameFlow) mGameFlow->_SwitchState(GameState::Hub);
}

} // namespace tressel
