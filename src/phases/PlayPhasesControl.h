#pragma once

#include "progression/CustomerRequest.h"
#include "progression/PlayPhase.h"
#include "shared/State.h"
#include "shared/StateMachine.h"

#include <array>
#include <optional>
#include <string>

namespace tressel {

class CameraManager;
class ConfirmationUi;
class GameObject;
class Image;
class PlayPhasesUi;
class WashingStep;

// Runs the services for one customer: the seven phases in order, each played or passed, and
// the shared working data of the visit that the steps, the customer and the scoring read.
class PlayPhasesControl : public State {
public:
    static constexpr std::array<PlayPhase, 7> PHASES = {PlayPhase::Trimming, PlayPhase::Coloring, PlayPhase::Washing,
                                                        PlayPhase::Combing,  PlayPhase::Accessory, PlayPhase::HairExtension,
                                                        PlayPhase::HairProps};

    Event<> OnAllPhasesComplete;
    Event<> OnGameplayCanceled;
    Event<> OnGameplayStarted;
    Event<> OnGameStarted;

    // ---- shared working data of one visit ----
    Ref<GameObject> CURR_HAIR;
    GameObject* hairHolder = nullptr;
    int starRatingCounter = 0;
    Image* mirror_hair_patch = nullptr;
    WashingStep* _washingStep = nullptr;
    int CURR_MINI_TOOL = 0;
    int SELECTED_ACCESSORY = -1;
    int SELECTED_EXTENSION = -1;
    int SELECTED_HAIR_PROPS = -1;
    int CURR_DRESS_NO = 0;
    int CURR_DRESS_TEXTURE = 1;
    int CURR_FOREHEAD = 0;
    int CURR_DRESS_COLOR = 0;
    int SUNGLASSES_NO = 0;
    int COLOR_FRAME = 0;
    int EARING_TYPE = 0;
    int COLOR_EARING = 0;
    int COLOR_GEMS = 0;
    int COLOR_HANDBAG = 0;
    int COLOR_SCARF = 0;

    // ---- scene references ----
    GameObject* mGameplayUi = nullptr;
    PlayPhasesUi* mPlayPhasesUi = nullptr;
    ConfirmationUi* mConfirmationUi = nullptr;
    GameObject* mChair = nullptr;
    GameObject* mSalon = nullptr;
    GameObject* fadeIn = nullptr;
    CameraManager* cameraManager = nullptr;

    void OnEnter() override;
    void OnExit() override {}
    bool OnBackButtonPressed() override;

    void _OnPhaseFinished();
    void FadeIn();
    void SendAnalyticsEvent(const std::string& eventName, const std::string& toolUsed, const std::string& missionIdText,
                            int missionIdVal);

    // ---- read-outs ----
    const CustomerRequest& Request() const { return request; }
    int PhaseCursor() const { return mPhaseCursor; }
    int CurrentPhaseNumber() const { return mCurrentPhaseNumber; }
    int SkippedPhases() const { return mSkippedPhases; }
    // The phase being visited, none between customers.
    std::optional<PlayPhase> CurrentPhase() const;
    StateMachine<PlayPhase>* Machine() { return mPlayPhasesStateMachine ? &*mPlayPhasesStateMachine : nullptr; }

protected:
    void awake() override;

private:
    void SpawnHair();
    void BeginPhase();
    void StopPlay();
    static bool AskedFor(const CustomerRequest& r, PlayPhase p);

    std::optional<StateMachine<PlayPhase>> mPlayPhasesStateMachine;
    CustomerRequest request{};
    int mPhaseCursor = 0;
    int mTotalPhaseCount = 7;
    int mCurrentPhaseNumber = 0;
    int mSkippedPhases = 0;
};

} // namespace tressel
