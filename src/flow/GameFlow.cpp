#include "flow/GameFlow.h"

#include "flow/GameplayState.h"
#include "flow/HubState.h"
#include "meta/CollectionState.h"
#include "meta/ItemsState.h"
#include "meta/SalonState.h"
#include "meta/SettingsState.h"
#include "meta/ToolsState.h"
#include "platform/Input.h"
#include "progression/Progress.h"

namespace tressel {

void GameFlow::awake() {
    mStateMachine.emplace(std::initializer_list<std::pair<GameState, State*>>{
        {GameState::Play, getComponent<GameplayState>()},
        {GameState::Hub, getComponent<HubState>()},
        {GameState::Items, getComponent<ItemsState>()},
        {GameState::Salon, getComponent<SalonState>()},
        {GameState::Collection, getComponent<CollectionState>()},
        {GameState::Tools, getComponent<ToolsState>()},
        {GameState::Settings, getComponent<SettingsState>()},
    });
}

// At start rather than at creation, so every state has finished its own set-up first.
void GameFlow::start() {
    // What a scoring screen still owed when the last run ended (its coins had not landed yet).
    Progress& p = Progress::Instance();
    if (const int owed = p.ScoreCoinsOwed(); owed > 0) p.PayScoreCoins(owed);
    _SwitchState(GameState::Hub);
}

void GameFlow::update() {
    if (!Input::getKeyUp(Key::Escape)) return;
    if (State* s = mStateMachine->GetCurrentState()) s->OnBackButtonPressed();
}

void GameFlow::_SwitchState(GameState gameState) {
    if (mStateMachine) mStateMachine->SwitchState(gameState);
}

std::optional<GameState> GameFlow::CurrentStateId() const {
    if (!mStateMachine) return std::nullopt;
    State* cur = mStateMachine->GetCurrentState();
    if (!cur) return std::nullopt;
    for (int i = 0; i <= static_cast<int>(GameState::Collection); ++i)
        if (mStateMachine->StateFor(static_cast<GameState>(i)) == cur) return static_cast<GameState>(i);
    return std::nullopt;
}

} // namespace tressel
