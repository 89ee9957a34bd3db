#pragma once

#include "platform/Event.h"
#include "platform/Math.h"
#include "progression/CatalogueEnums.h"
#include "progression/CustomerRequest.h"
#include "progression/ProgressData.h"
#include "progression/UnlockInfo.h"

#include <memory>
#include <span>
#include <string_view>
#include <optional>
#include <vector>

namespace tressel {

class KeyValueStore;

// The single owner of the player's progress. Every saving set writes the whole record at once
// under "progress" of Prefs::store(), so the stored copy is current after each change.
//
// Loading is forgiving: a stored record that does not read cleanly (damaged, cut, stored as
// another kind, holding values the game cannot play) keeps whatever fields do read, defaults or
// mends the rest, and its exact bytes are first copied to "progress.corrupt" (earlier ones move
// to "progress.corrupt.1", ...) so nothing the player had is lost before the next save
// overwrites "progress".
class Progress {
public:
    static constexpr std::string_view kStoreKey = "progress";
    static constexpr std::string_view kCorruptKey = "progress.corrupt";
    // Earlier records set aside stay as "progress.corrupt.1" (the one before) up to this number.
    static constexpr int kCorruptHistory = 3;

    // Created at first access, loading from Prefs::store().
    static Progress& Instance();
    // Drops the instance so the next access loads again (tests and independent runs in one
    // process). Handlers on the old events are simply dropped with it.
    static void ResetInstance();

    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // Raised after the save, and even when the value did not change.
    Event<> OnCurrencyChanged;
    Event<> OnCurrentLevelChanged;
    Event<> OnCurrentMilestoneChanged;
    Event<> OnSalonUpgraded;
    Event<> OnHapticsChanged;
    Event<> OnSoundChanged;
    Event<> OnSFXChanged;

    int Currency() const { return mData.currency; }
    void SetCurrency(int value);

    // Coins the scoring screen owes for the level just finished, kept beside the record under
    // kScoreCoinsOwedKey. They are owed in the frame the level is raised, and paid when its coin
    // flight lands, so a run that ends in between pays them at its next start.
    static constexpr std::string_view kScoreCoinsOwedKey = "scoreCoinsOwed";
    int ScoreCoinsOwed() const;
    void OweScoreCoins(int amount);
    // Adds the coins to the currency and takes them off what is owed (never below nothing).
    void PayScoreCoins(int amount);

    int CurrentLevel() const { return mData.currentLevel; }
    // Raises OnCurrentMilestoneChanged after OnCurrentLevelChanged when the day changes.
    void SetCurrentLevel(int value);
    // The day holding currentLevel (without the pass count).
    int CurrentMilestone() const;

    int CurrentLevelSTE() const { return mData.currentLevelSTE; }
    void SetCurrentLevelSTE(int value);

    int CurrentMiniLevel() const { return mData.currentMiniLevel; }
    void SetCurrentMiniLevel(int value);

    int CurrentVipLevel() const { return mData.currentVipLevel; }
    // Sends a crash-report breadcrumb before storing.
    void SetCurrentVipLevel(int value);

    int PropsNo() const { return mData.propsNo; }
    void SetPropsNo(int value);

    int COLOR_STYLE_TYPE() const { return mData.color_style_type; }
    void SetCOLOR_STYLE_TYPE(int value);

    int LevelMultiplier() const { return mData.level_multiplier; }
    void SetLevelMultiplier(int value);

    int InteriorLevel() const { return mData.interiorLevel; }
    void SetInteriorLevel(int value);
    int WallLevel() const { return mData.wallLevel; }
    void SetWallLevel(int value);
    int FloorLevel() const { return mData.floorLevel; }
    void SetFloorLevel(int value);

    bool IS_FIRST_EVENT_SENT() const { return mData.isFirstEventSent; }
    void SetIS_FIRST_EVENT_SENT(bool value);
    bool IS_VIP_LEVEL() const { return mData.isVipLevel; }
    void SetIS_VIP_LEVEL(bool value);
    bool IS_VIP_PROGRESS() const { return mData.isVipProgres; }
    void SetIS_VIP_PROGRESS(bool value);
    bool IS_VIP_SPAWNED() const { return mData.isVipSpawned; }
    void SetIS_VIP_SPAWNED(bool value);

    HairCut CURRENT_HAIRCUT() const { return mData.vip_hairCut; }
    // Stores only: the value reaches storage with the next saving set of anything else.
    void SetCURRENT_HAIRCUT(HairCut value) { mData.vip_hairCut = value; }

    bool HapticsStatus() const { return mData.isHapticsOn; }
    void SetHapticsStatus(bool value);
    bool SoundStatus() const { return mData.isSoundOn; }
    void SetSoundStatus(bool value);
    bool SFXStatus() const { return mData.isSFXOn; }
    void SetSFXStatus(bool value);

    int LastLevelOfCharacterSpawn() const { return mData.last_levelof_character_spawn; }
    void SetLastLevelOfCharacterSpawn(int value);

    int GloveLevel() const { return mData.handGloveLevel; }
    void SetGloveLevel(int value);
    int ApronLevel() const { return mData.apronLevel; }
    void SetApronLevel(int value);
    int SprinklerLevel() const { return mData.sprinklerLevel; }
    void SetSprinklerLevel(int value);

    // Tool numbers count from 1 (1 = GloveA).
    int SelectedGlove() const { return mData.selectedHandGlove; }
    void SetSelectedGlove(int value);
    int SelectedApron() const { return mData.selectedApron; }
    void SetSelectedApron(int value);
    int SelectedSprinkler() const { return mData.selectedSprinkler; }
    void SetSelectedSprinkler(int value);

    // The live lists: callers append in place and then set a saving property, which stores them.
    // The setters replace a list without saving.
    std::vector<int>& UnlockedHandGlove() { return mData.unlocked_handGlove; }
    const std::vector<int>& UnlockedHandGlove() const { return mData.unlocked_handGlove; }
    void SetUnlockedHandGlove(std::vector<int> value) { mData.unlocked_handGlove = std::move(value); }
    std::vector<int>& UnlockedApron() { return mData.unlocked_apron; }
    const std::vector<int>& UnlockedApron() const { return mData.unlocked_apron; }
    void SetUnlockedApron(std::vector<int> value) { mData.unlocked_apron = std::move(value); }
    std::vector<int>& UnlockedSprinkler() { return mData.unlocked_sprinkler; }
    const std::vector<int>& UnlockedSprinkler() const { return mData.unlocked_sprinkler; }
    void SetUnlockedSprinkler(std::vector<int> value) { mData.unlocked_sprinkler = std::move(value); }

    bool IsFreePaintUnlockShown() const { return mData.isFreePaintUnlockShown; }
    void SetIsFreePaintUnlockShown(bool value);

    // Equal counts as affordable.
    bool CanAfford(int price) const { return mData.currency >= price; }

    // The record as held in memory (for inspection; change it only through the properties).
    const ProgressData& Data() const { return mData; }

    // --- Queries: none of them changes anything. ---

    // The current customer's request; depends only on currentLevel and isVipLevel, so every
    // caller during one level gets the same answer.
    CustomerRequest GetNextCustomerRequest() const;
    UnlockInfo GetNextUnlockInfo(int level) const;

    // Only Locked or Unlocked. Styles and colours ignore the pass count; tools are all unlocked
    // from the second pass on.
    ItemStatus GetHairStyleStatus(HairStyle style) const;
    ItemStatus GetHairColorStatus(HairColor color) const;
    ItemStatus GetGloveStatus(HandGlove glove) const;
    ItemStatus GetApronStatus(tressel::Apron apron) const;
    ItemStatus GetSprinklerStatus(Sprinker sprinkler) const;

    // The day (milestone) on which the thing unlocks; 0 when it never does.
    static int GetStyleUnlockAtLevel(HairStyle style);
    static int GetColorUnlockAtLevel(HairColor color);
    static int GetGloveUnlockAtLevel(HandGlove glove);
    static int GetApronUnlockAtLevel(tressel::Apron apron);
    static int GetSprinklerUnlockAtLevel(Sprinker sprinkler);

    // "#RRGGBB" or "#RRGGBBAA". Any other text gives opaque white and a logged diagnostic.
    static tressel::Color GetHexColor(std::string_view hexColor);
    static tressel::Color GetHairHexColor(HairColor color);
    static tressel::Color GetBaseHairHexColor(BaseColor color);

    int GetInteriorPrice() const;
    int GetWallPrice() const;
    int GetFloorPrice() const;

    // The likes figure on the scoring screen.
    int GetInstaLikes() const;

private:
    // Tests reach a customer no table row describes through this; it is defined by the suite only.
    friend struct ProgressTestAccess;

    Progress();
    void Load(KeyValueStore& store);
    void Save();

    static int GetUpgradePrice(int currentUpgradeLevel, std::span<const int> prices);

    static void Raise(const Event<>& event) {
        if (event.hasHandlers()) event.raise();
    }

    // Replaces the table's answer to GetNextCustomerRequest when set (tests only). Never stored.
    std::optional<CustomerRequest> mRequestOverride;
    ProgressData mData;

    static std::unique_ptr<Progress> smInstance;
};

} // namespace tressel
