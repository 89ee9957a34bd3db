/*
 * Keeps the player's record in one lazily created object, reads it from the preferences store as
 * JSON, and answers what it means under the tables in Config and the numbers in Economy. The
 * setters share one path: change mData, write the whole record through Save, then for some values
 * raise an event, so the new value is already handed to the store by then. Coins owed for scores
 * live under a key of their own, outside the record. The queries work from mData at the time of
 * the call and store no results.
 */
#include "progression/Progress.h"

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "progression/Config.h"
#include "progression/Economy.h"
#include "progression/ProgressUtils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace tressel {

std::unique_ptr<Progress> Progress::smInstance;

// The first call builds the object, and its constructor loads the record, so the preferences store
// must be ready before anyone asks for the instance.
Progress& Progress::Instance() {
    if (!smInstance) smInstance.reset(new Progress());
    return *smInstance;
}

// Destroys the object, so references obtained from Instance() earlier must not be used afterwards.
// The next Instance() call loads afresh from the store.
void Progress::ResetInstance() { smInstance.reset(); }

Progress::Progress() { Load(Prefs::store()); }

namespace {

std::string CorruptKey(int n) {
    std::string key(Progress::kCorruptKey);
    return n == 0 ? key : key + "." + std::to_string(n);
}

// Keeps bytes under "progress.corrupt", moving the earlier ones along ("progress.corrupt.1", ...)
// and dropping the oldest. The same bytes again (a launch that could not save) are kept once.
void KeepAside(KeyValueStore& store, const std::string& bytes) {
    // An absent entry compares unequal to any bytes, so the first damaged record passes this test
    // and is kept.
    if (store.storedBytes(CorruptKey(0)) == bytes) return;
    // Runs from the oldest slot down so that each copy moves before its own slot is overwritten.
    // With a history of 2, ".1" goes to ".2" first and the plain key to ".1" next; the other
    // direction would spread one copy over all the slots.
    for (int n = Progress::kCorruptHistory; n >= 1; --n)
        if (auto older = store.storedBytes(CorruptKey(n - 1))) store.setString(CorruptKey(n), *older);
    store.setString(CorruptKey(0), bytes);
}

} // namespace

void Progress::Load(KeyValueStore& store) {
    const std::string key(kStoreKey);
    // The stored bytes whatever their kind or storage class: a record stored another way still
    // holds the player's progress, and is kept aside exactly as it is.
    const auto bytes = store.storedBytes(key);
    if (!bytes) {
        // A fresh install: nothing is written until the first saving set.
        mData = ProgressData::FromJson("{}").data;
        return;
    }
    const auto stored = store.get(key);
    auto result = ProgressData::FromJson(*bytes);
    // Bytes can parse as JSON although the entry was stored as another kind. Adding a problem here
    // makes such a record go through KeepAside as well, and placing it first lets it open the
    // warning.
    if (!stored || !std::holds_alternative<std::string>(*stored))
        result.problems.insert(result.problems.begin(), "not stored as a text");
    // Whatever fields could be read are put to use before the early return, so a record with
    // problems still gives the player a game to continue.
    mData = std::move(result.data);
    if (result.problems.empty()) return;
    // Set aside before any save can overwrite the only copy (both reach the file in one commit).
    KeepAside(store, *bytes);
    std::string message = "Progress: the stored \"progress\" did not read cleanly (";
    for (std::size_t i = 0; i < result.problems.size(); ++i) {
        if (i != 0) message += "; ";
        message += result.problems[i];
    }
    message += "); readable fields kept, the rest defaulted, the original kept under \"progress.corrupt\"";
    Log::warning(message);
}

void Progress::Save() { Prefs::store().setString(std::string(kStoreKey), mData.ToJson()); }

void Progress::SetCurrency(int value) {
    mData.currency = value;
    Save();
    Raise(OnCurrencyChanged);
}

// A missing entry and a negative one both read as no debt.
int Progress::ScoreCoinsOwed() const {
    return std::max(0, Prefs::store().getInt(std::string(kScoreCoinsOwedKey), 0));
}

// Adds to the debt without touching the currency; amounts of 0 or less are ignored, so this call
// cannot reduce what is owed.
void Progress::OweScoreCoins(int amount) {
    if (amount <= 0) return;
    Prefs::store().setInt(std::string(kScoreCoinsOwedKey), ProgressUtils::AddSaturating(ScoreCoinsOwed(), amount));
}

// Lowers the debt by the amount paid, down to 0 at the least, and adds the full amount to the
// currency. With 100 owed, paying 30 leaves 70, and paying 130 leaves 0 while all 130 coins are
// added. A negative amount leaves the debt alone but still reaches the currency.
void Progress::PayScoreCoins(int amount) {
    const int owed = ScoreCoinsOwed();
    // Both land in the same frame's commit as the coins, so they are never paid twice.
    if (owed > 0) Prefs::store().setInt(std::string(kScoreCoinsOwedKey), std::max(0, owed - std::max(0, amount)));
    SetCurrency(ProgressUtils::AddSaturating(mData.currency, amount));
}

void Progress::SetCurrentLevel(int value) {
    // Must be read before the level changes, because the milestone is computed from
    // mData.currentLevel and the old one could not be recovered afterwards.
    const int oldMilestone = CurrentMilestone();
    mData.currentLevel = value;
    Save();
    Raise(OnCurrentLevelChanged);
    if (CurrentMilestone() != oldMilestone) Raise(OnCurrentMilestoneChanged);
}

int Progress::CurrentMilestone() const { return ProgressUtils::GetMilestoneFromLevel(mData.currentLevel); }

void Progress::SetCurrentLevelSTE(int value) {
    mData.currentLevelSTE = value;
    Save();
}

void Progress::SetCurrentMiniLevel(int value) {
    mData.currentMiniLevel = value;
    Save();
}

void Progress::SetCurrentVipLevel(int value) {
    Services::analytics().AddBreadcrumb("Progress:: CurrentVipLevel: set value currentVipLevel = " + std::to_string(value));
    mData.currentVipLevel = value;
    Save();
}

void Progress::SetPropsNo(int value) {
    mData.propsNo = value;
    Save();
}

void Progress::SetCOLOR_STYLE_TYPE(int value) {
    mData.color_style_type = value;
    Save();
}

void Progress::SetLevelMultiplier(int value) {
    mData.level_multiplier = value;
    Save();
}

// The interior, wall and floor setters raise the same event, so a listener has to read the levels
// to learn which part changed.
void Progress::SetInteriorLevel(int value) {
    mData.interiorLevel = value;
    Save();
    Raise(OnSalonUpgraded);
}

void Progress::SetWallLevel(int value) {
    mData.wallLevel = value;
    Save();
    Raise(OnSalonUpgraded);
}

void Progress::SetFloorLevel(int value) {
    mData.floorLevel = value;
    Save();
    Raise(OnSalonUpgraded);
}

void Progress::SetIS_FIRST_EVENT_SENT(bool value) {
    mData.isFirstEventSent = value;
    Save();
}

void Progress::SetIS_VIP_LEVEL(bool value) {
    mData.isVipLevel = value;
    Save();
}

void Progress::SetIS_VIP_PROGRESS(bool value) {
    mData.isVipProgres = value;
    Save();
}

void Progress::SetIS_VIP_SPAWNED(bool value) {
    mData.isVipSpawned = value;
    Save();
}

void Progress::SetHapticsStatus(bool value) {
    mData.isHapticsOn = value;
    Save();
    Raise(OnHapticsChanged);
}

void Progress::SetSoundStatus(bool value) {
    mData.isSoundOn = value;
    Save();
    Raise(OnSoundChanged);
}

void Progress::SetSFXStatus(bool value) {
    mData.isSFXOn = value;
    Save();
    Raise(OnSFXChanged);
}

void Progress::SetLastLevelOfCharacterSpawn(int value) {
    mData.last_levelof_character_spawn = value;
    Save();
}

void Progress::SetGloveLevel(int value) {
    mData.handGloveLevel = value;
    Save();
}

void Progress::SetApronLevel(int value) {
    mData.apronLevel = value;
    Save();
}

void Progress::SetSprinklerLevel(int value) {
    mData.sprinklerLevel = value;
    Save();
}

void Progress::SetSelectedGlove(int value) {
    mData.selectedHandGlove = value;
    Save();
}

void Progress::SetSelectedApron(int value) {
    mData.selectedApron = value;
    Save();
}

void Progress::SetSelectedSprinkler(int value) {
    mData.selectedSprinkler = value;
    Save();
}

void Progress::SetIsFreePaintUnlockShown(bool value) {
    mData.isFreePaintUnlockShown = value;
    Save();
}

// --- Queries ---

namespace {

// Returns a pointer into the constant table, or null when nothing matches. The loop must bind by
// reference: a copied row would leave a dangling pointer.
template <class Match>
const Config::ItemUnlock* FindItemRow(Match match) {
    for (const auto& row : Config::ITEM_UNLOCK_LEVELS)
        if (match(row.item)) return &row;
    return nullptr;
}

template <class Match>
const Config::ToolUnlock* FindToolRow(Match match) {
    for (const auto& row : Config::TOOL_UNLOCK_LEVELS)
        if (match(row.tool)) return &row;
    return nullptr;
}

// The kind is tested first because Style() answers Global for an item that holds a colour. In the
// colour overload, the first table row, a style, would otherwise match Pink.
const Config::ItemUnlock* RowOf(HairStyle s) {
    return FindItemRow([s](const Item& i) { return i.IsStyle() && i.Style() == s; });
}
const Config::ItemUnlock* RowOf(HairColor c) {
    return FindItemRow([c](const Item& i) { return i.IsColor() && i.Color() == c; });
}
const Config::ToolUnlock* RowOf(HandGlove g) {
    return FindToolRow([g](const Tool& t) { return t.IsHand() && t.hand() == g; });
}
const Config::ToolUnlock* RowOf(Apron a) {
    return FindToolRow([a](const Tool& t) { return t.IsApron() && t.Apron() == a; });
}
const Config::ToolUnlock* RowOf(Sprinker s) {
    return FindToolRow([s](const Tool& t) { return t.IsSprinkler() && t.Sprinkler() == s; });
}

// Gives the day, not the level, and 0 when the table has no row, as for Cute_Pink.
int UnlockDay(const Config::ItemUnlock* row) { return row ? ProgressUtils::GetMilestoneFromLevel(row->level) : 0; }
int UnlockDay(const Config::ToolUnlock* row) {
    return row ? ProgressUtils::GetMilestoneFromLevel(Economy::current().toolUnlockLevel(*row)) : 0;
}

// Returns -1 for a character that is no hex digit, which cannot be confused with a real value of 0
// to 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

CustomerRequest Progress::GetNextCustomerRequest() const {
    // An override is returned untouched: neither the adjustments for the first levels nor those
    // for VIP levels apply to it.
    if (mRequestOverride) return *mRequestOverride;
    // Signed on purpose. With the unsigned size type, a negative level would turn into a huge
    // number before the remainder is taken. Level 40 gives 39 % 39 = 0, row 0 again; level 0 gives
    // -1, then 38, the last row.
    const auto rows = static_cast<std::int64_t>(Config::CUSTOMER_REQUESTS.size());
    // Positive remainder: a damaged save with a level of 0 or below still picks a real row.
    const std::int64_t index = ((static_cast<std::int64_t>(mData.currentLevel) - 1) % rows + rows) % rows;
    // A copy, since the adjustments below must not reach the constant table.
    CustomerRequest r = Config::CUSTOMER_REQUESTS[static_cast<std::size_t>(index)];

    // The first two customers teach the basics.
    if (mData.currentLevel == 1 || mData.currentLevel == 2) {
        r.isTrimming = 1;
        r.isColoring = 1;
        r.isWashing = 1;
        r.isIroning = 0;
        r.isAccessory = 0;
        r.isExtension = 0;
        r.isProps = 1;
    }
    // Comes after the adjustments for levels 1 and 2, so VIP wins where both apply. isExtension is
    // not set here and keeps the value it has by then.
    if (mData.isVipLevel) {
        r.isTrimming = 1;
        r.isColoring = 1;
        r.isWashing = 1;
        r.isIroning = 1;
        r.isAccessory = 1;
        r.isProps = 0;
        r.isStraightHair = false;
    } else {
        // A customer who is to be ironed arrives with messy hair.
        r.isStraightHair = r.isStraightHair && r.isIroning != 1;
    }
    // The hair rule above relies on the flags being final. Level 4 takes row 3, straight and
    // ironed, and comes out messy; level 2 takes row 1, also straight and ironed, but its ironing
    // was cleared first, so it stays straight.
    return r;
}

UnlockInfo Progress::GetNextUnlockInfo(int level) const {
    UnlockInfo info;
    info.lower_bound = ProgressUtils::GetLevelOfLastItemUnlock(level);
    auto [item, upper] = ProgressUtils::GetNextItemToUnlock(level, mData.level_multiplier);
    info.nextItem = item;
    info.upper_bound = upper;
    // Guards the division below: when no later unlock lies ahead of the lower bound, both ratios
    // keep their defaults from UnlockInfo.
    if (info.lower_bound < info.upper_bound) {
        // Subtracting as doubles avoids int overflow for extreme levels. With bounds 6 and 10 at
        // level 8, done is 2 and span is 4, so the ratios are 0.5 now and 0.75 once this level is
        // completed.
        const double span = static_cast<double>(info.upper_bound) - info.lower_bound;
        const double done = static_cast<double>(level) - info.lower_bound;
        info.unlockProgressRatio = static_cast<float>(done / span);
        info.unlockDoneProgressRatio = static_cast<float>((done + 1) / span);
    }
    return info;
}

ItemStatus Progress::GetHairStyleStatus(HairStyle style) const {
    const auto* row = RowOf(style);
    return row && mData.currentLevel >= row->level ? ItemStatus::Unlocked : ItemStatus::Locked;
}

ItemStatus Progress::GetHairColorStatus(HairColor color) const {
    const auto* row = RowOf(color);
    return row && mData.currentLevel >= row->level ? ItemStatus::Unlocked : ItemStatus::Locked;
}

namespace {
// A nonzero level_multiplier unlocks every tool that has a row, so tools stay available when
// currentLevel starts again at 1. A tool without a row stays locked even then.
ItemStatus ToolStatus(const Config::ToolUnlock* row, const ProgressData& d) {
    return row && (d.currentLevel >= Economy::current().toolUnlockLevel(*row) || d.level_multiplier != 0) ? ItemStatus::Unlocked
                                                                                                     : ItemStatus::Locked;
}
} // namespace

ItemStatus Progress::GetGloveStatus(HandGlove glove) const { return ToolStatus(RowOf(glove), mData); }
ItemStatus Progress::GetApronStatus(tressel::Apron apron) const { return ToolStatus(RowOf(apron), mData); }
ItemStatus Progress::GetSprinklerStatus(Sprinker sprinkler) const { return ToolStatus(RowOf(sprinkler), mData); }

// Despite the name, this and the four getters after it return the milestone in which the unlock
// level falls, or 0 without a row.
int Progress::GetStyleUnlockAtLevel(HairStyle style) { return UnlockDay(RowOf(style)); }
int Progress::GetColorUnlockAtLevel(HairColor color) { return UnlockDay(RowOf(color)); }
int Progress::GetGloveUnlockAtLevel(HandGlove glove) { return UnlockDay(RowOf(glove)); }
int Progress::GetApronUnlockAtLevel(tressel::Apron apron) { return UnlockDay(RowOf(apron)); }
int Progress::GetSprinklerUnlockAtLevel(Sprinker sprinkler) { return UnlockDay(RowOf(sprinkler)); }

tressel::Color Progress::GetHexColor(std::string_view hexColor) {
    const bool shapeOk = (hexColor.size() == 7 || hexColor.size() == 9) && hexColor[0] == '#';
    // Starts at 1 so that a text without an alpha pair ends up opaque.
    float parts[4] = {1, 1, 1, 1};
    bool digitsOk = shapeOk;
    // Steps over the '#' and takes two digits at a time; i is 1, 3, 5 and perhaps 7, and i / 2
    // gives the parts 0 to 3. In "#CC39C9" the first pair is 12 * 16 + 12 = 204, and 204 / 255 =
    // 0.8 for red.
    for (std::size_t i = 1; digitsOk && i + 1 < hexColor.size(); i += 2) {
        const int hi = HexDigit(hexColor[i]);
        const int lo = HexDigit(hexColor[i + 1]);
        if (hi < 0 || lo < 0) digitsOk = false;
        else parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (!digitsOk) {
        // At most 32 characters are quoted, which keeps an overlong input from flooding the log.
        Log::warning("Progress: \"" + std::string(hexColor.substr(0, 32)) +
                     "\" is not a colour notation (#RRGGBB or #RRGGBBAA); using white");
        return tressel::Color::white();
    }
    return tressel::Color(parts[0], parts[1], parts[2], parts[3]);
}

tressel::Color Progress::GetHairHexColor(HairColor color) { return GetHexColor(Config::ReturnHexColors(color)); }

tressel::Color Progress::GetBaseHairHexColor(BaseColor color) { return GetHexColor(Config::ReturnBaseHexColor(color)); }

int Progress::GetUpgradePrice(int currentUpgradeLevel, std::span<const int> prices) {
    if (prices.empty()) return 0;
    // Widened before subtracting, because the lowest int minus 1 would overflow.
    const std::int64_t index = static_cast<std::int64_t>(currentUpgradeLevel) - 1;
    if (index < 0) {
        // Upgrade levels start at 1; a damaged record gets the first price rather than a bad read.
        Log::warning("Progress: upgrade level " + std::to_string(currentUpgradeLevel) + " has no price; using the first");
        return prices.front();
    }
    // Levels beyond the list keep paying the last price: with three prices, level 3 gives index 2
    // and level 4 already lands here.
    if (index >= static_cast<std::int64_t>(prices.size())) return prices.back();
    return prices[static_cast<std::size_t>(index)];
}

// The prices come from Economy, not straight from Config, so numbers set there before the game
// starts take effect here.
int Progress::GetInteriorPrice() const { return GetUpgradePrice(mData.interiorLevel, Economy::current().interiorPrices); }
int Progress::GetWallPrice() const { return GetUpgradePrice(mData.wallLevel, Economy::current().wallPrices); }
int Progress::GetFloorPrice() const { return GetUpgradePrice(mData.floorLevel, Economy::current().floorPrices); }

int Progress::GetInstaLikes() const {
    // 5250 is 50 times the 105 levels of a pass, so the count grows by 50 per running level across
    // the restart: level 105 of the first pass gives 5500 and level 1 of the next gives 5550. The
    // 64-bit factors keep the products from overflowing before Saturate brings the sum back to an
    // int.
    return ProgressUtils::Saturate(std::int64_t{5250} * mData.level_multiplier + std::int64_t{50} * mData.currentLevel + 250);
}

} // namespace tressel
