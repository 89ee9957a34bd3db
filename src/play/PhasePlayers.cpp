/*
 * Supplies the autoplayer's random choices and maps a phase to its behaviour: one switch builds
 * the player, the other asks the phase's step whether its Next button is showing. The two switches
 * are separate lists, so a phase can have a player and still answer false to awaitsNextButton, as
 * Coloring does. A phase without a case gets a null player, which the caller must test for.
 */
#include "play/PhasePlayer.h"

#include "play/ColoringPlayer.h"
#include "platform/Engine.h"
#include "play/CombingPlayer.h"
#include "play/DressingPlayers.h"
#include "play/TrimmingPlayer.h"
#include "play/WashingPlayer.h"
#include "steps/CombingStep.h"
#include "steps/TrimmingStep.h"
#include "steps/WashingStep.h"

namespace tressel {

std::uint64_t ChoiceSource::next() {
    // splitmix64: small, and the same on every compiler.
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int ChoiceSource::rangeInclusive(int minInclusive, int maxInclusive) {
    // Returns before next(), so an empty or one-value range leaves the sequence where it was.
    if (maxInclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the full int range holds 2^32 values, which int cannot count. For
    // 14..26 the span is 13, the remainder is 0..12 and the result is 14..26.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) - minInclusive) + 1;
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

bool ChoiceSource::chance(double probability) {
    // Certain outcomes draw no number.
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    // The top 53 bits fit a double exactly; scaled by 2^-53 they give a value from 0 up to but not
    // including 1.
    return static_cast<double>(next() >> 11) * 0x1.0p-53 < probability;
}

std::unique_ptr<PhasePlayer> makePhasePlayer(PlayPhase phase) {
    switch (phase) {
    // One case per built mini-game, each player in its own file.
    case PlayPhase::Trimming: return makeTrimmingPlayer();
    case PlayPhase::Coloring: return makeColoringPlayer();
    case PlayPhase::Washing: return makeWashingPlayer();
    case PlayPhase::Combing: return makeCombingPlayer();
    case PlayPhase::Accessory: return makeAccessoryPlayer();
    case PlayPhase::HairExtension: return makeHairExtensionPlayer();
    case PlayPhase::HairProps: return makeHairPropsPlayer();
    default: return nullptr;
    }
}

} // namespace tressel

namespace tressel {

namespace {
template <class Step>
bool nextShown(const Engine& engine) {
    const Step* step = engine.findObjectOfType<Step>(true);
    return step && step->nextBtn && step->nextBtn->activeInHierarchy();
}
} // namespace

bool awaitsNextButton(const Engine& engine, PlayPhase phase) {
    switch (phase) {
    case PlayPhase::Trimming: return nextShown<TrimmingStep>(engine);
    case PlayPhase::Washing: return nextShown<WashingStep>(engine);
    case PlayPhase::Combing: return nextShown<CombingStep>(engine);
    default: return false;
    }
}

} // namespace tressel
