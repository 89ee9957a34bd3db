#pragma once

#include "progression/CustomerRequest.h"
#include "progression/PlayPhase.h"
#include "shared/PhaseController.h"
#include "shared/StateMachine.h"

#include <array>
#include <optional>
#include <string>

namespace tressel {

class CameraManager;
class ConfirmationUi;
class GameObject;
class PlayPhasesUi;
class WashingStep;

// Runs the services for one customer: the seven phases in order, each played or passed, and
// the shared working data of the visit that the steps, the customer and the scoring read.
class PlayPhasesControl : public PhaseController {
public:
    static constexpr std::array<PlayPhase, 7> PHASES = {PlayPhase::Trimming, PlayPhase::Coloring, PlayPhase::Washing,
                                                        PlayPhase::Combing,  PlayPhase::Accessory, PlayPhase::HairExtension,
                                                        PlayPhase::HairProps};

    // The washing step of the visit (the rest of the visit's working data is in PhaseController).
    WashingStep* _washingStep = nullptr;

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

    void _OnPhaseFinished() override;
    void FadeIn();
    void SendAnalyticsEvent(const std::string& eventName, const std::string& toolUsed, const std::string& missionIdText,
                            int missionIdVal);

    // ---- read-outs ----
    const CustomerRequest& Request() const { return request; }
    int PhaseCursor() const { return mPhaseCursor; }
    int CurrentPhaseNumber() const override { return mCurrentPhaseNumber; }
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
