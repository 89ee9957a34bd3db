/*
 * Runs the screen between levels: entering shows the hub and settles which customer comes in, the
 * button handlers hand over to other states through GameFlow, and leaving hides the hub's objects
 * again. Arrivals are delayed, but Progress is marked when the arrival is scheduled, so coming
 * back before the timer fires does not schedule the same regular customer twice. Regular arrivals
 * are tracked by level number and VIP arrivals by a flag.
 */
#include "flow/HubState.h"

#include "flow/CharacterHandler.h"
#include "flow/GameFlow.h"
#include "meta/HubUi.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "progression/Progress.h"
#include "services/CameraManager.h"
#include "shared/BackKeyConfirmation.h"
#include "shared/HubUiEvents.h"

namespace tressel {

HubUi* HubState::hubScreen() const { return mHubUi ? mHubUi->getComponent<HubUi>() : nullptr; }

void HubState::awake() {
    Progress& p = Progress::Instance();
    // The flag is kept in Progress, so the starting level is reported once and not at each launch.
    if (!p.IS_FIRST_EVENT_SENT()) {
        p.SetIS_FIRST_EVENT_SENT(true);
        Services::analytics().ProgressionLevelUp(p.CurrentLevel());
    }
    mGameFlow = getComponent<GameFlow>();
    if (mHubUiEvents) {
        listen(mHubUiEvents->OnPlayClicked, [this] { OnPlayClicked(); });
        listen(mHubUiEvents->OnNailShapesClicked, [this] { OnNailShapesClicked(); });
        listen(mHubUiEvents->OnToolsClicked, [this] { OnToolsClicked(); });
        listen(mHubUiEvents->OnSalonClicked, [this] { OnSalonClicked(); });
        listen(mHubUiEvents->OnSettingsClicked, [this] { OnSettingsClicked(); });
        listen(mHubUiEvents->OnCollectionClicked, [this] { OnCollectionClicked(); });
    }
    if (HubUi* ui = hubScreen()) {
        listen(ui->OnVipStarted, [this] { OnVipStarted(); });
        listen(ui->OnVipSkipped, [this] { OnVipSkipped(); });
    }
    // Hidden until OnEnter shows it, as GameFlow enters the hub only after the states have been
    // set up.
    setShown(mHubUi, false);
    // One lower at every start, so a restart brings the current customer in again.
    p.SetLastLevelOfCharacterSpawn(p.LastLevelOfCharacterSpawn() - 1);
    // The customer's figure does not outlive a restart, so the spawned mark is cleared and OnEnter
    // brings the VIP in again. Outside a VIP level, this clears a progress flag left on by a run
    // that ended during the rewards.
    if (p.IS_VIP_LEVEL())
        p.SetIS_VIP_SPAWNED(false);
    else
        p.SetIS_VIP_PROGRESS(false);
}

void HubState::OnEnter() {
    Progress& p = Progress::Instance();
    if (cameraManager) {
        cameraManager->SetHubCam();
        cameraManager->SetBlend(0);
    }
    setShown(mHubUi, true);
    setShown(mainHubScene, true);

    if (!p.IS_VIP_LEVEL()) {
        // With the last spawn at 5 and the level at 5, nobody new comes; once the level is 6, a
        // customer is due and 6 is recorded. After a restart, set-up has lowered that 6 to 5, so
        // the same level's customer comes again.
        if (p.LastLevelOfCharacterSpawn() < p.CurrentLevel()) {
            p.SetLastLevelOfCharacterSpawn(p.CurrentLevel());
            // The longer wait applies when a customer has already come in during this run and the
            // milestone has not risen; a first arrival or a new milestone takes half a second.
            if (isFirstCharacterDone && lastMilestone >= p.CurrentMilestone()) {
                invoke(1.0f, [this] { SpawnDelay(); });
            } else {
                isFirstCharacterDone = true;
                invoke(0.5f, [this] { SpawnDelay(); });
            }
        }
    } else if (!p.IS_VIP_SPAWNED()) {
        // Marked before the delay, so a second entry takes the branch below instead of this one.
        p.SetIS_VIP_SPAWNED(true);
        if (isFirstCharacterDone) {
            Services::analytics().AddBreadcrumb("HubState:: OnEnter: call: Invoke('VipSpawnDelay', 1)");
            invoke(1.0f, [this] { VipSpawnDelay(); });
        } else {
            isFirstCharacterDone = true;
            Services::analytics().AddBreadcrumb("HubState:: OnEnter: call: Invoke('VipSpawnDelay', .5f)");
            invoke(0.5f, [this] { VipSpawnDelay(); });
        }
    } else if (characterHandler) {
        // Back from a VIP level left with the back key: its customer still stands in the hub, and
        // the offer that was taken must come back or the hub has no way to play on.
        if (!characterHandler->CurrentCharacter())
            invoke(0.5f, [this] { VipSpawnDelay(); });
        else if (characterHandler->hasPlayerEntered)
            if (HubUi* ui = hubScreen()) ui->PlayerEntered();
    }

    setShown(coinsObj, true);
    setShown(fadeIn, true);

    const int coins = p.Currency();
    // Each part counts only while it is below its top level: with the floor at 5, coins enough for
    // its price no longer light the mark, though the wall or interior still may.
    const bool upgradable = (coins >= p.GetInteriorPrice() && p.InteriorLevel() < 6) ||
                            (coins >= p.GetWallPrice() && p.WallLevel() < 5) ||
                            (coins >= p.GetFloorPrice() && p.FloorLevel() < 5);
    if (btn_salon) setShown(btn_salon->child(0), upgradable);
    if (btn_tools) setShown(btn_tools->child(0), false);

    // Must come after the arrival choice above, which compares against the milestone of the
    // previous visit.
    lastMilestone = p.CurrentMilestone();
    // A new player goes straight into the first customer; the arrival above still runs.
    if (p.CurrentLevel() == 1 && mGameFlow) mGameFlow->_SwitchState(GameState::Play);
}

void HubState::OnExit() {
    setShown(mHubUi, false);
    setShown(mainHubScene, false);
    setShown(coinsObj, false);
    setShown(fadeIn, false);
}

bool HubState::OnBackButtonPressed() {
    // StopPlay is passed as a callback, so the back key alone does not quit from here.
    return OfferBackKeyOrConfirm(mConfirmationUi, [this] { StopPlay(); });
}

void HubState::OnPlayClicked() {
    setShown(mHubUi, false);
    mGameFlow->_SwitchState(GameState::Play);
}
void HubState::OnNailShapesClicked() { mGameFlow->_SwitchState(GameState::Items); }
void HubState::OnToolsClicked() {
    mGameFlow->_SwitchState(GameState::Tools);
    Services::analytics().LogCustomEvent("ui_interaction", {{"button_name", std::string("shop_menu")}});
}
void HubState::OnSalonClicked() { mGameFlow->_SwitchState(GameState::Salon); }
void HubState::OnSettingsClicked() { mGameFlow->_SwitchState(GameState::Settings); }
void HubState::OnCollectionClicked() { mGameFlow->_SwitchState(GameState::Collection); }
void HubState::OnVipStarted() { mGameFlow->_SwitchState(GameState::Play); }

void HubState::OnVipSkipped() {
    if (characterHandler) characterHandler->MoveCharacterOut();
    Progress& p = Progress::Instance();
    // Records the replacement as this level's customer, so the next entry at the same level does
    // not bring in another one.
    p.SetLastLevelOfCharacterSpawn(p.CurrentLevel());
    invoke(1.0f, [this] { SpawnDelay(); });
}

void HubState::SpawnDelay() {
    if (characterHandler) characterHandler->SpawnCharacter();
}
void HubState::VipSpawnDelay() {
    if (characterHandler) characterHandler->SpawnVipCharacter();
}

void HubState::StopPlay() { gameObject()->engine().quit(); }

} // namespace tressel
