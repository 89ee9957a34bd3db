#pragma once

#include "shared/GameStateSwitch.h"
#include "shared/StateMachine.h"

#include <optional>

namespace tressel {

// The top-level flow: the seven states on this object, entered first at start (Hub).
class GameFlow : public GameStateSwitch {
public:
    void _SwitchState(GameState gameState) override;

    StateMachine<GameState>* machine() { return mStateMachine ? &*mStateMachine : nullptr; }
    // The id of the current state, if any.
    std::optional<GameState> CurrentStateId() const;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    std::optional<StateMachine<GameState>> mStateMachine;
};

} // namespace tressel
