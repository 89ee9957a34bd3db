/*
 * Lays out the three salon upgrade tracks and turns presses into events, without raising a level
 * itself. Each refresh reads levels, prices and free upgrades again, and LayOut treats a track as
 * maxed, free, affordable or open to an advertisement. Buy clicks are announced at once, while
 * watched advertisements and free upgrades end in the track's rewarded event.
 */
#include "meta/SalonUi.h"

#include "localization/FormatText.h"
#include "localization/LocalizationKeys.h"
#include "meta/ScreenHelpers.h"
#include "platform/Prefs.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "progression/Config.h"
#include "progression/Progress.h"
#include "progression/ProgressUtils.h"

namespace tressel {

using screen::show;

namespace {

// A track is maxed from these levels on: 6 for the interior, 5 for wall and floor.
constexpr int kLastInterior = 6;
constexpr int kLastWallOrFloor = 5;

// The enumerator sits one below the level, so level 3 takes the name of value 2.
std::string_view LookName(SalonTrack track, int level) {
    switch (track) {
    case SalonTrack::Interior: return EnumName(static_cast<Interior>(level - 1));
    case SalonTrack::Wall: return EnumName(static_cast<Wall>(level - 1));
    case SalonTrack::Floor: return EnumName(static_cast<Floor>(level - 1));
    }
    return {};
}

TextEngineText* TextUnder(GameObject* o) { return o ? o->getComponentInChildren<TextEngineText>(true) : nullptr; }

} // namespace

int SalonUi::Level(SalonTrack track) {
    const Progress& p = Progress::Instance();
    switch (track) {
    case SalonTrack::Interior: return p.InteriorLevel();
    case SalonTrack::Wall: return p.WallLevel();
    case SalonTrack::Floor: return p.FloorLevel();
    }
    return 1;
}

bool SalonUi::IsMaxed(SalonTrack track) {
    // Compares with at-or-above, so a stored level past the last one still counts as maxed.
    return Level(track) >= (track == SalonTrack::Interior ? kLastInterior : kLastWallOrFloor);
}

int SalonUi::Price(SalonTrack track) {
    const Progress& p = Progress::Instance();
    switch (track) {
    case SalonTrack::Interior: return p.GetInteriorPrice();
    case SalonTrack::Wall: return p.GetWallPrice();
    case SalonTrack::Floor: return p.GetFloorPrice();
    }
    return 0;
}

void SalonUi::awake() {
    Progress& p = Progress::Instance();
    listen(p.OnSalonUpgraded, [this] { UpdateView(); });
    // Currency matters as much as levels: a change can move a track between buying and watching an
    // advertisement.
    listen(p.OnCurrencyChanged, [this] { UpdateView(); });
}

void SalonUi::onEnable() {
    // Each opening of the screen starts with no impressions noted.
    isInteriorRewardImpression = isWallRewardImpression = isFloorRewardImpression = false;
    UpdateView();
    if (btn_startNewDay) {
        const Progress& p = Progress::Instance();
        // Each completed round adds TOTAL_LEVELS: with a multiplier of 2, two full rounds are
        // added to the current level, so the day keeps counting up.
        const int day = ProgressUtils::GetMilestoneFromLevel(p.CurrentLevel() + Config::TOTAL_LEVELS * p.LevelMultiplier());
        if (TextEngineText* t = TextUnder(btn_startNewDay->gameObject()->find("Day")))
            t->text = FormatText(screen::localized(LocalizationKeys::DayNumber), day);
    }
}

// Gathers one track's widgets so that the other methods need no switch of their own. The order
// must match TrackView; the buttons share a type, so swapping two would still compile.
SalonUi::TrackView SalonUi::View(SalonTrack track) const {
    switch (track) {
    case SalonTrack::Interior:
        return {btn_buyInterior, btn_watchAdInterior, btn_freeInterior, mInteriorLevel, mInteriorName, bouncingArrowInterior};
    case SalonTrack::Wall:
        return {btn_buyWall, btn_watchAdWall, btn_freeWall, mWallLevel, mWallName, bouncingArrowWall};
    case SalonTrack::Floor:
        return {btn_buyFloor, btn_watchAdFloor, btn_freeFloor, mFloorLevel, mFloorName, bouncingArrowFloor};
    }
    return {};
}

// Returns a reference so a caller can change the flag in place. Floor breaks out to the last
// return, which gives every path a result.
bool& SalonUi::ImpressionFlag(SalonTrack track) {
    switch (track) {
    case SalonTrack::Interior: return isInteriorRewardImpression;
    case SalonTrack::Wall: return isWallRewardImpression;
    case SalonTrack::Floor: break;
    }
    return isFloorRewardImpression;
}

Button* SalonUi::WatchAdButton(SalonTrack track) const { return View(track).watchAd; }

Event<>& SalonUi::RewardedEvent(SalonTrack track) {
    switch (track) {
    case SalonTrack::Interior: return OnInteriorUpgradeRewarded;
    case SalonTrack::Wall: return OnWallUpgradeRewarded;
    case SalonTrack::Floor: break;
    }
    return OnFloorUpgradeRewarded;
}

void SalonUi::UpdateView() {
    // Level labels are written for all tracks here, because LayOut sets no level text and returns
    // early for a maxed one.
    for (SalonTrack t : {SalonTrack::Interior, SalonTrack::Wall, SalonTrack::Floor})
        if (TextEngineText* label = View(t).level)
            label->text = FormatText(screen::localized(LocalizationKeys::UpgradeLevel), Level(t));
    // One reading for the three tracks: a single free upgrade is offered on all of them.
    const int freeUpgrades = Prefs::store().getInt(kFreeUpgradesKey, 0);
    for (SalonTrack t : {SalonTrack::Interior, SalonTrack::Wall, SalonTrack::Floor}) LayOut(t, freeUpgrades);
}

// The order of the tests is the priority: maxed, free, affordable, then advertisement. With one
// free upgrade left, even a player who can pay is offered the free button.
void SalonUi::LayOut(SalonTrack track, int freeUpgrades) {
    const TrackView v = View(track);
    if (IsMaxed(track)) {
        // Which button stays in sight is left as it was; none of them can be used.
        screen::setBackdrop(v.buy, screen::kGrey);
        for (Button* b : {v.buy, v.watchAd, v.free}) {
            screen::setInteractable(b, false);
            screen::showDecoration(b, false);
        }
        show(v.arrow, false);
        return;
    }
    const int price = Price(track);
    if (v.buy)
        if (TextEngineText* t = TextUnder(v.buy->gameObject()->find("btn"))) t->text = FormatText("{0}", price);
    if (v.name) v.name->text = std::string(LookName(track, Level(track)));
    if (freeUpgrades >= 1) {
        show(v.free, true);
        screen::setInteractable(v.free, true);
        screen::setBackdrop(v.free, screen::kNormal);
        show(v.arrow, true);
        show(v.buy, false);
        show(v.watchAd, false);
    } else if (Progress::Instance().CanAfford(price)) {
        show(v.buy, true);
        screen::setInteractable(v.buy, true);
        show(v.arrow, true);
        show(v.watchAd, false);
        show(v.free, false);
        // Gives the hidden watch-ad button its normal backdrop back, undoing the grey left after a
        // watched advertisement.
        screen::setBackdrop(v.watchAd, screen::kNormal);
    } else {
        // Only visibility is set; whether this button can be pressed is left as it was.
        show(v.watchAd, true);
        show(v.buy, false);
        show(v.free, false);
        show(v.arrow, false);
    }
}

// Announces the wish to buy and nothing more: SalonState checks the price and pays.
void SalonUi::_OnInteriorClicked() { OnInteriorUpgradeClicked.raise(); }
void SalonUi::_OnWallClicked() { OnWallUpgradeClicked.raise(); }
void SalonUi::_OnFloorClicked() { OnFloorUpgradeClicked.raise(); }

void SalonUi::_OnBackClicked() {
    // The screen may be gone when the advertisement ends, so the Ref is checked before the back
    // event is raised.
    Services::ads().ShowInterstitial("backButton", [self = Ref<SalonUi>(this)] {
        if (SalonUi* ui = self.get()) ui->OnBackClicked.raise();
    });
}

void SalonUi::WatchAdFor(SalonTrack track) {
    SendAnalyticsEvent("rvClicked", 1);
    Services::ads().ShowRewarded("salonUpgrade", [self = Ref<SalonUi>(this), track](bool watched) {
        SalonUi* ui = self.get();
        if (!ui) return;
        // Cleared whether or not the advertisement was watched, and therefore before the test of
        // the outcome.
        ui->ImpressionFlag(track) = false;
        if (!watched) return;
        // Raised first because SalonState performs the upgrade in response, so the level read
        // below is already the new one. The button is then disabled after any refresh the upgrade
        // set off.
        ui->RewardedEvent(track).raise();
        Button* b = ui->WatchAdButton(track);
        screen::setInteractable(b, false);
        screen::setBackdrop(b, screen::kGrey);
        // An interior brought to its last level (6) this way is not reported as watched.
        if (Level(track) <= 5) ui->SendAnalyticsEvent("rvWatched", 2);
    });
}

void SalonUi::GetFree(SalonTrack track) {
    const int freeUpgrades = Prefs::store().getInt(kFreeUpgradesKey, 0);
    // A press that reaches here without a free upgrade left (a stale button) grants nothing.
    if (freeUpgrades < 1) return;
    Button* b = View(track).free;
    screen::setInteractable(b, false);
    screen::setBackdrop(b, screen::kGrey);
    // Stored before the event, so a refresh during the upgrade reads the reduced count: with 1
    // left it finds 0 and no longer offers the free button.
    Prefs::store().setInt(kFreeUpgradesKey, freeUpgrades - 1);
    if (track == SalonTrack::Floor && Level(track) <= 5) SendAnalyticsEvent("rvWatched", 2);
    RewardedEvent(track).raise();
}

void SalonUi::SendAnalyticsEvent(const std::string& eventName, int adReady) const {
    const Progress& p = Progress::Instance();
    // Names the mission before the current one across rounds: level 8 with a multiplier of 0 is
    // sent as 7.
    AnalyticsParams params{{"lastMissionID", p.CurrentLevel() + Config::TOTAL_LEVELS * p.LevelMultiplier() - 1}};
    // 2 means there is no readiness to report, as with "rvWatched", and leaves the parameter out.
    if (adReady != 2) params.emplace_back("adReady", adReady);
    params.emplace_back("location", std::string("salonUpgrade"));
    Services::analytics().LogCustomEvent(eventName, params);
}

} // namespace tressel
