#pragma once

#include "progression/PlayPhase.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>

namespace tressel {

class Engine;
class GameRunner;
class ScriptedInput;

// The autoplayer's own choices (which cut, which colour, watch or skip). Kept apart from the
// game's random source: a person's choices do not draw from the game's numbers, so adding a
// choice to the bot never shifts what the game itself rolls.
class ChoiceSource {
public:
    explicit ChoiceSource(std::uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ULL) {}
    std::uint64_t next();
    // minInclusive..maxInclusive; minInclusive when the range is empty.
    int rangeInclusive(int minInclusive, int maxInclusive);
    bool chance(double probability);

private:
    std::uint64_t state_;
};

// What one mini-game player sees and may use: the running game and the input a person has.
struct PlayContext {
    GameRunner& runner;
    Engine& engine;
    ScriptedInput& input;
    ChoiceSource& choices;
    bool watchAds = true;
    // Game time since the phase was entered.
    double phaseSeconds = 0;
    // The report fields of the phase being played, for what the player chose; none outside a visit.
    nlohmann::json* extra = nullptr;
};

// Plays one mini-game through taps, holds, drags and the back key only. The autoplayer calls
// act() once a frame while its phase is current and the input queued earlier has been used up.
class PhasePlayer {
public:
    virtual ~PhasePlayer() = default;
    // The phase was just entered (a fresh visit of it).
    virtual void begin(PlayContext&) {}
    virtual void act(PlayContext& ctx) = 0;
};

// The player of a phase's mini-game, which plays it through input only.
std::unique_ptr<PhasePlayer> makePhasePlayer(PlayPhase phase);

// True while the phase's mini-game has finished its touch part and shows its Next button: from
// then on only that button moves the game on.
bool awaitsNextButton(const Engine& engine, PlayPhase phase);

} // namespace tressel
