/*
 * Gives enum values their text names, spelled like the strings the manager's awake compares; a
 * value outside the enum gives an empty string.
 */
#include "timed_event/ShortTimedEventConfig.h"

namespace tressel {

const char* DefaultAwardTypeName(DefaultAwardType t) {
    switch (t) {
    case DefaultAwardType::Skins_Only: return "Skins_Only";
    case DefaultAwardType::Coins_Only: return "Coins_Only";
    case DefaultAwardType::Upgrades: return "Upgrades";
    case DefaultAwardType::Mixed_Awards: return "Mixed_Awards";
    }
    return "";
}

const char* DefaultDisplayTypeName(DefaultDisplayType t) {
    switch (t) {
    case DefaultDisplayType::Visible_Award: return "Visible_Award";
    case DefaultDisplayType::Surprise_Box: return "Surprise_Box";
    }
    return "";
}

// These names are also stored with a promised skin, so a changed spelling would no longer match
// saved promises.
const char* SkinTypeName(SkinType t) {
    switch (t) {
    case SkinType::Apron: return "Apron";
    case SkinType::Glove: return "Glove";
    case SkinType::Shower: return "Shower";
    }
    return "";
}

} // namespace tressel
