#pragma once

#include "platform/Log.h"
#include "shared/State.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace tressel {

// A machine over the states registered for the values of StateId. It refers to its states
// (scene components owned by the scene) and never owns them.
template <class StateId>
class StateMachine {
public:
    StateMachine(std::initializer_list<std::pair<StateId, State*>> states) {
        for (const auto& [id, state] : states) {
            if (!mStates.emplace(id, state).second)
                Log::error("state machine: state " + std::to_string(static_cast<int>(id)) + " registered twice");
        }
    }

    // Leaves the current state (if any) and enters the one for stateId, even when it is the same.
    void SwitchState(StateId stateId) {
        if (mCurrentState) mCurrentState->OnExit();
        auto it = mStates.find(stateId);
        if (it == mStates.end() || !it->second) {
            // Only registered ids are passed by the game; an unknown one leaves the machine stateless.
            Log::error("state machine: no state for id " + std::to_string(static_cast<int>(stateId)));
            mCurrentState = nullptr;
            return;
        }
        mCurrentState = it->second;
        mCurrentState->OnEnter();
    }

    // Leaves the current state without entering another.
    void Reset() {
        if (mCurrentState) mCurrentState->OnExit();
        mCurrentState = nullptr;
    }

    State* GetCurrentState() const { return mCurrentState; }

    State* StateFor(StateId id) const {
        auto it = mStates.find(id);
        return it == mStates.end() ? nullptr : it->second;
    }

private:
    std::map<StateId, State*> mStates;
    State* mCurrentState = nullptr;
};

} // namespace tressel
