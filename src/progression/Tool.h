#pragma once

#include "progression/CatalogueEnums.h"

#include <optional>

namespace tressel {

// One glove, one apron or one sprinkler, or nothing (the invalid default). At most one is set.
// The enumeration types are written qualified because the accessor Apron() shares a name with
// its type.
struct Tool {
    std::optional<tressel::HandGlove> mHand;
    std::optional<tressel::Apron> mApron;
    std::optional<tressel::Sprinker> mSprinkler;

    constexpr Tool() = default;
    constexpr explicit Tool(tressel::HandGlove hand) : mHand(hand) {}
    constexpr explicit Tool(tressel::Apron apron) : mApron(apron) {}
    constexpr explicit Tool(tressel::Sprinker sprinkler) : mSprinkler(sprinkler) {}

    constexpr bool IsValid() const { return mHand.has_value() || mApron.has_value() || mSprinkler.has_value(); }
    constexpr bool IsHand() const { return mHand.has_value(); }
    constexpr bool IsApron() const { return mApron.has_value(); }
    constexpr bool IsSprinkler() const { return mSprinkler.has_value(); }

    // Callers test first; a wrong read gives the first enumerator rather than undefined behaviour.
    constexpr tressel::HandGlove hand() const { return mHand.value_or(tressel::HandGlove::GloveA); }
    constexpr tressel::Apron Apron() const { return mApron.value_or(tressel::Apron::ApronA); }
    constexpr tressel::Sprinker Sprinkler() const { return mSprinkler.value_or(tressel::Sprinker::SprinklerA); }

    constexpr bool operator==(const Tool&) const = default;
};

} // namespace tressel
