#pragma once

#include "progression/CatalogueEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace tressel {

// The keys the code asks the translation files for. Every translation file must hold all of
// them (a test checks), so a screen never shows a bare key because one language lacks it.
namespace LocalizationKeys {

// Fixed keys, looked up with GetLocalizedValue and filled with FormatText.
inline constexpr std::string_view DayNumber = "day {0}";                  // argument: day
inline constexpr std::string_view VipBonus = "bonus ${0}";                // argument: coins
inline constexpr std::string_view UpgradeLevel = "level {0}";             // argument: level
inline constexpr std::string_view UnlockOnDay = "unlock on day{0}";       // argument: day
inline constexpr std::string_view NewColorUnlocked = "new color unlocked";
inline constexpr std::string_view DayComplete = "day {0} complete";       // argument: day
inline constexpr std::string_view HandGlove = "hand glove";
inline constexpr std::string_view Apron = "apron";
inline constexpr std::string_view Sprinkler = "sprinkler";

// English label texts the code itself passes to GetLocalizedValueByEnglishTextAsKey.
inline constexpr std::string_view LabelLevel = "Level {0}";
inline constexpr std::string_view LabelDayComplete = "Day {0} complete!";
// The quit confirmation.
inline constexpr std::string_view LabelQuitQuestion = "Are you sure you want to quit?";
inline constexpr std::string_view LabelYes = "Yes";
inline constexpr std::string_view LabelNo = "No";

// The name of a style or colour: its enumerator name in lower case ("sky_blue").
std::string ItemNameKey(HairStyle style);
std::string ItemNameKey(HairColor color);

// Every key above as it stands in the files (label texts normalised as the English-text lookup
// does), item names included, each once.
std::vector<std::string> AllFixedKeys();

// The older key table's keys ("Localisation/localisation_*.json").
inline constexpr std::string_view OldNewStyleUnlocked = "new_style_unlocked";
std::vector<std::string> AllOlderKeys();

} // namespace LocalizationKeys

} // namespace tressel
