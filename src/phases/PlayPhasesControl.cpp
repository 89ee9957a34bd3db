/*
 * Walks one customer through the phases in PHASES. OnEnter clears the values of the last visit,
 * spawns the hair and begins the first phase; a finished phase calls _OnPhaseFinished, which moves
 * the cursor and either begins the next phase or closes the visit. The hair must come before the
 * first phase, since the extension pass rule reads the style type that SpawnHair stores and
 * trimming animates the spawned hair. The state machine is built in awake, so awake has to run
 * before a visit starts.
 */
#include "phases/PlayPhasesControl.h"

#include "phases/AccessoriesState.h"
#include "phases/ColoringState.h"
#include "phases/CombingState.h"
#include "phases/HairExtensionState.h"
#include "phases/HairPropsState.h"
#include "phases/PlayPhasesUi.h"
#include "phases/TrimmingState.h"
#include "phases/WashingState.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "services/CameraManager.h"
#include "services/InputManager.h"
#include "shared/BackKeyConfirmation.h"

namespace tressel {

namespace {
void clearFreePainting() {
    if (InputManager::mInstance) InputManager::mInstance->isFreePainting = 0;
}
} // namespace

void PlayPhasesControl::awake() {
    setShown(mGameplayUi, false);
    mPlayPhasesStateMachine.emplace(std::initializer_list<std::pair<PlayPhase, State*>>{
        {PlayPhase::Trimming, getComponent<TrimmingState>()},
        {PlayPhase::Coloring, getComponent<ColoringState>()},
        {PlayPhase::Washing, getComponent<WashingState>()},
        {PlayPhase::Combing, getComponent<CombingState>()},
        {PlayPhase::Accessory, getComponent<AccessoriesState>()},
        {PlayPhase::HairExtension, getComponent<HairExtensionState>()},
        {PlayPhase::HairProps, getComponent<HairPropsState>()},
    });
    CURR_FOREHEAD = 0;
    CURR_DRESS_NO = 0;
    CURR_DRESS_TEXTURE = 1;
    OnGameStarted.raise();
}

bool PlayPhasesControl::AskedFor(const CustomerRequest& r, PlayPhase p) {
    switch (p) {
    case PlayPhase::Trimming: return r.isTrimming != 0;
    case PlayPhase::Coloring: return r.isColoring != 0;
    case PlayPhase::Washing: return r.isWashing != 0;
    case PlayPhase::Combing: return r.isIroning != 0;
    case PlayPhase::Accessory: return r.isAccessory != 0;
    case PlayPhase::HairExtension: return r.isExtension != 0;
    case PlayPhase::HairProps: return r.isProps != 0;
    }
    return false;
}

void PlayPhasesControl::OnEnter() {
    Progress& progress = Progress::Instance();
    SELECTED_ACCESSORY = SELECTED_EXTENSION = SELECTED_HAIR_PROPS = -1;
    CURR_MINI_TOOL = 0;
    // The accessory and extension pass rules read this flag, so a value left from the last
    // customer would change which phases are played.
    clearFreePainting();
    progress.SetCurrentMiniLevel(0);

    setShown(mGameplayUi, true);
    setShown(mSalon, false);
    setShown(mChair, true);
    if (cameraManager) cameraManager->SetBaseCam();

    mSkippedPhases = mPhaseCursor = mCurrentPhaseNumber = 0;
    request = progress.GetNextCustomerRequest();

    const bool vip = progress.IS_VIP_LEVEL();
    int tabs = 7;
    if (!vip) {
        tabs = 0;
        // An ordinary customer gets one tab for each service asked for, so colouring plus washing
        // gives 2. A VIP level keeps 7, because every phase counts there.
        for (PlayPhase p : PHASES) tabs += AskedFor(request, p) ? 1 : 0;
    }
    mTotalPhaseCount = 7;
    starRatingCounter = request.isColoring == 0 ? 1 : 0;

    SpawnHair();
    if (mPlayPhasesUi) mPlayPhasesUi->SetLevelProgressTabs(tabs);

    if (vip) {
        Services::analytics().LogCustomEvent(
            "vipLevelStarted", {{"vipLevelID", progress.CurrentVipLevel()}, {"lastMissionID", progress.CurrentLevel() - 1}});
    } else {
        OnGameplayStarted.raise();
        Services::analytics().ProgressionMissionStarted(progress.CurrentLevel());
        progress.SetCurrentLevelSTE(progress.CurrentLevel());
    }
    BeginPhase();
}

void PlayPhasesControl::SpawnHair() {
    Progress& progress = Progress::Instance();
    if (GameObject* old = CURR_HAIR.get()) gameObject()->engine().destroy(old);
    CURR_HAIR.reset();
    clearFreePainting();

    const CustomerRequest r = progress.GetNextCustomerRequest();
    // A hairStyle of 2 becomes type 3 and loads from Type1; a hairStyle of 3 becomes type 4, loads
    // from Type2 and makes the extension phase pass.
    progress.SetCOLOR_STYLE_TYPE(static_cast<int>(r.hairStyle) + 1);
    progress.SetCURRENT_HAIRCUT(r.hairCut);

    std::string path;
    if (!progress.IS_VIP_LEVEL()) {
        const int type = progress.COLOR_STYLE_TYPE();
        const char* folder = (type >= 1 && type <= 3) ? "Prefab/Hair/HairCut/Type1/" : "Prefab/Hair/HairCut/Type2/";
        path = std::string(folder) + std::string(EnumName(r.hairCut));
    } else {
        // The VIP customer's cut is drawn, not taken from the request.
        const HairCut cut = Random::rangeInclusive(0, 1) == 1 ? HairCut::VC : HairCut::UC;
        path = "Prefab/Hair/HairCut/Type1/" + std::string(EnumName(cut));
        // Replaces the requested cut stored above, so that the stored cut matches the prefab being
        // spawned.
        progress.SetCURRENT_HAIRCUT(cut);
    }
    CURR_HAIR = gameObject()->engine().instantiate(path, hairHolder);

    if (mirror_hair_patch) mirror_hair_patch->color = progress.GetBaseHairHexColor(r.baseColor);
}

void PlayPhasesControl::BeginPhase() {
    // A phase that passes calls _OnPhaseFinished from its own OnEnter, which comes back here, so
    // the machine must already report that phase as current. The phase number is read after the
    // switch and so includes what was counted on the way.
    mPlayPhasesStateMachine->SwitchState(PHASES[static_cast<std::size_t>(mPhaseCursor)]);
    if (mPlayPhasesUi) mPlayPhasesUi->SetProgress(mCurrentPhaseNumber);
}

void PlayPhasesControl::_OnPhaseFinished() {
    // A step's late callback (after an advertisement) may arrive once the customer is gone.
    if (!mPlayPhasesStateMachine->GetCurrentState()) return;
    if (mPhaseCursor < 0 || mPhaseCursor >= static_cast<int>(PHASES.size())) return;
    const PlayPhase p = PHASES[static_cast<std::size_t>(mPhaseCursor)];
    // Each call raises exactly one of the two counters, so their sum keeps step with the cursor. A
    // requested phase counts as current even when its state passed it over, such as an extension
    // after free painting, because it has a tab.
    if (AskedFor(request, p))
        ++mCurrentPhaseNumber;
    else if (Progress::Instance().IS_VIP_LEVEL())
        ++mCurrentPhaseNumber;
    else
        ++mSkippedPhases;
    ++mPhaseCursor;

    // A customer asking for three services ends with 3 counted and 4 skipped, which makes the
    // total of 7.
    if (mSkippedPhases + mCurrentPhaseNumber != mTotalPhaseCount) {
        BeginPhase();
        return;
    }
    setShown(mGameplayUi, false);
    mPlayPhasesStateMachine->Reset();
    // Raised after the reset, so a listener that starts something new does not have its work
    // reset.
    OnAllPhasesComplete.raise();
}

std::optional<PlayPhase> PlayPhasesControl::CurrentPhase() const {
    if (!mPlayPhasesStateMachine || !mPlayPhasesStateMachine->GetCurrentState()) return std::nullopt;
    if (mPhaseCursor < 0 || mPhaseCursor >= static_cast<int>(PHASES.size())) return std::nullopt;
    return PHASES[static_cast<std::size_t>(mPhaseCursor)];
}

void PlayPhasesControl::FadeIn() { setShown(fadeIn, true); }

void PlayPhasesControl::SendAnalyticsEvent(const std::string& eventName, const std::string& toolUsed,
                                           const std::string& missionIdText, int missionIdVal) {
    AnalyticsParams params{{missionIdText, missionIdVal}};
    // The tool name goes out only on ordinary levels; VIP events carry just the position, which is
    // 1 for the first phase played.
    if (Progress::Instance().IS_VIP_LEVEL()) {
        params.emplace_back("miniLevelPosition", CURR_MINI_TOOL);
    } else {
        params.emplace_back("miniMissionID", CURR_MINI_TOOL);
        params.emplace_back("miniMissionName", toolUsed);
    }
    Services::analytics().LogCustomEvent(eventName, params);
}

bool PlayPhasesControl::OnBackButtonPressed() {
    return OfferBackKeyOrConfirm(mConfirmationUi, [this] { StopPlay(); });
}

void PlayPhasesControl::StopPlay() {
    // The services may have ended while the question was open: then there is nothing to abandon.
    if (!mPlayPhasesStateMachine->GetCurrentState()) return;
    setShown(mGameplayUi, false);
    mPlayPhasesStateMachine->Reset();
    OnGameplayCanceled.raise();
}

} // namespace tressel
