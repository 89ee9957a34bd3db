#pragma once

#include "progression/CatalogueEnums.h"

#include <string>
#include <string_view>
#include <vector>

namespace tressel {

// The persisted record of the player's progress. Field names are the JSON names, and the
// declaration order is the order of the saved object; both are fixed by existing saves.
struct ProgressData {
    int currency = 0;
    int currentLevel = 1;
    int currentLevelSTE = 1;
    int currentVipLevel = 0;
    int currentMiniLevel = 0;
    int propsNo = 1;
    int level_multiplier = 0;
    // -1: no customer brought in since the last wrap.
    int last_levelof_character_spawn = -1;
    int interiorLevel = 1;
    int wallLevel = 1;
    int floorLevel = 1;
    bool isVipLevel = false;
    bool isVipSpawned = false;
    bool isVipProgres = false;
    // Stored as the integer value of the cut.
    HairCut vip_hairCut = HairCut::SC;
    bool isHapticsOn = true;
    bool isSoundOn = true;
    bool isSFXOn = true;
    int color_style_type = 3;
    // Nothing sets or reads it; kept so the record keeps its shape.
    bool isMessyHair = false;
    int handGloveLevel = 1;
    int apronLevel = 1;
    int sprinklerLevel = 1;
    // Tool numbers count from 1: number n is the enumerator with value n - 1.
    int selectedHandGlove = 1;
    int selectedApron = 1;
    int selectedSprinkler = 1;
    std::vector<int> unlocked_handGlove;
    std::vector<int> unlocked_apron;
    std::vector<int> unlocked_sprinkler;
    bool isFirstEventSent = false;
    bool isFreePaintUnlockShown = false;

    // Calls visit(name, field) for every field in saved order. The one list of names and order,
    // shared by the writer and the reader so they cannot drift apart.
    template <class Self, class Visit>
    static void ForEachField(Self& d, Visit&& visit);

    // The compact JSON text of the record (no whitespace, fields in saved order).
    std::string ToJson() const;

    struct LoadResult;
    // Reads a saved record. Fields the text does not name keep their defaults; a field of the
    // wrong type or out of range takes its default and is reported; readable fields always keep
    // their values. A text that is not valid JSON as a whole (cut, damaged) keeps every field
    // whose name and value are whole before the damage. Values that would break the game (a
    // level outside the table, a negative pass count, a spawn mark above the level, an upgrade
    // level below 1, a tool number outside its enumeration) load at their nearest sound value
    // and are reported. Unknown fields are ignored. Never throws.
    static LoadResult FromJson(std::string_view text);

    bool operator==(const ProgressData&) const = default;
};

struct ProgressData::LoadResult {
    ProgressData data;
    // One entry per thing that did not read; empty when the text read cleanly.
    std::vector<std::string> problems;
};

template <class Self, class Visit>
void ProgressData::ForEachField(Self& d, Visit&& visit) {
    visit("currency", d.currency);
    visit("currentLevel", d.currentLevel);
    visit("currentLevelSTE", d.currentLevelSTE);
    visit("currentVipLevel", d.currentVipLevel);
    visit("currentMiniLevel", d.currentMiniLevel);
    visit("propsNo", d.propsNo);
    visit("level_multiplier", d.level_multiplier);
    visit("last_levelof_character_spawn", d.last_levelof_character_spawn);
    visit("interiorLevel", d.interiorLevel);
    visit("wallLevel", d.wallLevel);
    visit("floorLevel", d.floorLevel);
    visit("isVipLevel", d.isVipLevel);
    visit("isVipSpawned", d.isVipSpawned);
    visit("isVipProgres", d.isVipProgres);
    visit("vip_hairCut", d.vip_hairCut);
    visit("isHapticsOn", d.isHapticsOn);
    visit("isSoundOn", d.isSoundOn);
    visit("isSFXOn", d.isSFXOn);
    visit("color_style_type", d.color_style_type);
    visit("isMessyHair", d.isMessyHair);
    visit("handGloveLevel", d.handGloveLevel);
    visit("apronLevel", d.apronLevel);
    visit("sprinklerLevel", d.sprinklerLevel);
    visit("selectedHandGlove", d.selectedHandGlove);
    visit("selectedApron", d.selectedApron);
    visit("selectedSprinkler", d.selectedSprinkler);
    visit("unlocked_handGlove", d.unlocked_handGlove);
    visit("unlocked_apron", d.unlocked_apron);
    visit("unlocked_sprinkler", d.unlocked_sprinkler);
    visit("isFirstEventSent", d.isFirstEventSent);
    visit("isFreePaintUnlockShown", d.isFreePaintUnlockShown);
}

} // namespace tressel
