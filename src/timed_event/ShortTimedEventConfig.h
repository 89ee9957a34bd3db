/*
 * Holds the numbers, award lists and defaults from which the manager picks a timed award. The
 * lists are indexed by the running award number, and a number past the end falls back to coins.
 * The enums overlap only in part, so check the numbers before casting between them.
 */
#pragma once

#include <string>
#include <vector>

namespace tressel {

struct Template;

// Value numbers as stored and compared.
enum class DisplayType { SurpriseBox = 0, VisibleAward = 1 };
enum class AwardType { SkinsOnly = 0, CoinsOnly = 1, Upgrades = 2, Mixed_Awards = 3 };
enum class DefaultAwardType { Skins_Only = 0, Coins_Only = 1, Upgrades = 2, Mixed_Awards = 3 };
// Numbered the other way round from DisplayType, so a cast between the two would swap the
// meanings.
enum class DefaultDisplayType { Visible_Award = 0, Surprise_Box = 1 };
enum class SkinType { Apron = 0, Glove = 1, Shower = 2 };
// The first three numbers match SkinType, which SkinFlow relies on in a cast.
enum class MixedAwardType { Apron = 0, Glove = 1, Shower = 2, Upgrade = 3, Coins = 4 };
enum class TestGroup {
    surprise_skins = 0,
    surprise_coins = 1,
    surprise_mixed = 2,
    visible_skins = 3,
    visible_coins = 4,
    visible_mixed = 5,
    control_group = 6
};

const char* DefaultAwardTypeName(DefaultAwardType t);
const char* DefaultDisplayTypeName(DefaultDisplayType t);
const char* SkinTypeName(SkinType t);

// SkinFlow takes only skinType from an entry; the skin offered is drawn at random.
struct Skin {
    SkinType skinType = SkinType::Apron;
    int id = 0;
};

struct MixedAwards {
    MixedAwardType AwardType = MixedAwardType::Coins;
    // Coins: the coin amount; Upgrade: the number of free upgrades.
    int id = 0;
};

// The timed event's configuration asset.
struct ShortTimedEventConfig {
    bool debug = true;
    const Template* presentFlow = nullptr;
    const Template* skinFlow = nullptr;
    const Template* upgradesFlow = nullptr;
    const Template* coinFlow = nullptr;
    std::vector<int> coinAwardsCoinsOnly;
    std::vector<MixedAwards> coinAwardsMixed;
    std::vector<int> coinAwardsSalon;
    std::vector<Skin> coinAwardsSkinsOnly;
    DefaultAwardType defaultAwardType = DefaultAwardType::Skins_Only;
    // The member hides its type's name, hence the qualified spelling.
    tressel::DefaultDisplayType DefaultDisplayType = tressel::DefaultDisplayType::Visible_Award;
    float defaultInterval = 5.0f;
    int defaultCoinsAward = 400;
};

} // namespace tressel
