/*
 * Derives item keys from enumerator names and gathers the keys the translation files must hold.
 */
#include "localization/LocalizationKeys.h"

#include "localization/LocalizationManager.h"
#include "localization/Utf8Text.h"
#include "progression/EnumTraits.h"

#include <algorithm>

namespace tressel::LocalizationKeys {

// The key follows the enumerator's name, so renaming a style also changes the key that the
// translation files need.
std::string ItemNameKey(HairStyle style) { return Utf8Text::ToLowerInvariant(EnumName(style)); }
std::string ItemNameKey(HairColor color) { return Utf8Text::ToLowerInvariant(EnumName(color)); }

std::vector<std::string> AllFixedKeys() {
    std::vector<std::string> keys;
    for (std::string_view k : {DayNumber, VipBonus, UpgradeLevel, UnlockOnDay, NewColorUnlocked, DayComplete, HandGlove,
                               Apron, Sprinkler})
        keys.emplace_back(k);
    // Labels go through the manager's own normalising function, so the listed keys match its
    // lookup by English text.
    for (std::string_view label : {LabelLevel, LabelDayComplete, LabelQuitQuestion, LabelYes, LabelNo})
        keys.push_back(LocalizationManager::NormaliseEnglishKey(label));
    // Counting from 0 relies on the enumerators being numbered without gaps.
    for (int i = 0; i < EnumCount<HairStyle>; ++i) keys.push_back(ItemNameKey(static_cast<HairStyle>(i)));
    for (int i = 0; i < EnumCount<HairColor>; ++i) keys.push_back(ItemNameKey(static_cast<HairColor>(i)));
    std::vector<std::string> unique;
    // A linear search instead of a sorted set keeps the keys in order of first appearance.
    for (std::string& k : keys)
        if (std::find(unique.begin(), unique.end(), k) == unique.end()) unique.push_back(std::move(k));
    return unique;
}

std::vector<std::string> AllOlderKeys() { return {std::string(OldNewStyleUnlocked)}; }

} // namespace tressel::LocalizationKeys
