/*
 * Chooses the next timed award, builds its widget and keeps the two in step across collections,
 * pauses and restarts. Once awake accepts the configured names, either gameplay event leads to
 * InitChosenFlow: it reads the award number, lets ChooseAward set the template and reward kind,
 * and has InitCurrentFlow fill and start the copy. After a finished collection ResetFlow drops the
 * widget and InitChosenFlow runs again with the advanced number. A drawn skin stays in the store
 * as a promise until collected, so a restart offers the same one.
 */
#include "timed_event/ShortTimedEventsManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/Progress.h"
#include "shared/PhaseController.h"
#include "timed_event/ShortTimedEvent.h"

#include <algorithm>
#include <cstdio>

namespace tressel {

std::string ShortTimedEventsManager::testGroup = "surprise_skins";
DisplayType ShortTimedEventsManager::displayType = DisplayType::VisibleAward;
AwardType ShortTimedEventsManager::awardType = AwardType::SkinsOnly;
// In seconds; awake replaces it with the configured interval.
float ShortTimedEventsManager::interval = 120.0f;

const std::array<const char*, 26> ShortTimedEventsManager::Letters = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

void ShortTimedEventsManager::ResetShared() {
    testGroup = "surprise_skins";
    displayType = DisplayType::VisibleAward;
    awardType = AwardType::SkinsOnly;
    interval = 120.0f;
}

// An unknown award or display name ends the setup early, so neither gameplay event will start a
// flow.
void ShortTimedEventsManager::awake() {
    if (awardTypeName == "Skins_Only")
        awardType = AwardType::SkinsOnly;
    else if (awardTypeName == "Coins_Only")
        awardType = AwardType::CoinsOnly;
    else if (awardTypeName == "Upgrades")
        awardType = AwardType::Upgrades;
    else if (awardTypeName == "Mixed_Awards")
        awardType = AwardType::Mixed_Awards;
    else
        return;
    if (displayTypeName == "Surprise_Box")
        displayType = DisplayType::SurpriseBox;
    else if (displayTypeName == "Visible_Award")
        displayType = DisplayType::VisibleAward;
    else
        return;
    if (playPhasesControl) {
        // Whichever event comes first builds the widget; the other finds current_STE set and does
        // nothing.
        listen(playPhasesControl->OnGameplayStarted, [this] { InitChosenFlow(); });
        listen(playPhasesControl->OnGameStarted, [this] { InitChosenFlow(); });
    }
    if (config) interval = config->defaultInterval;
    started_ = true;
}

// The handlers capture this manager, so they must not stay attached to a widget that outlives it.
void ShortTimedEventsManager::onDestroy() { widgetSubs_.clear(); }

// One unfinished part is enough: levels 6, 5 and 4 still count as incomplete. Upgrade awards turn
// into coins once this is false.
bool ShortTimedEventsManager::SalonIncomplete() {
    const Progress& p = Progress::Instance();
    return p.InteriorLevel() < 6 || p.WallLevel() < 5 || p.FloorLevel() < 5;
}

// Counts from 1: 1 gives A and 26 gives Z, while 0 and 27 log an error and give an empty string.
std::string ShortTimedEventsManager::IndexToLetter(int index) {
    if (index < 1) {
        Log::error("index must be a positive number");
        return {};
    }
    if (index > static_cast<int>(Letters.size())) {
        Log::error("index must be lower then the alphabet count");
        return {};
    }
    return Letters[static_cast<std::size_t>(index - 1)];
}

namespace {
// No number is in range of an empty list, so an unfilled award list leads to coins.
template <class List>
bool inRange(const List& list, int n) {
    return n >= 0 && static_cast<std::size_t>(n) < list.size();
}
} // namespace

void ShortTimedEventsManager::InitChosenFlow() {
    if (current_STE) return;
    if (!config || !targetCanvas) return;
    // Grant advances the stored number; while none is stored, the field keeps its own value.
    awardNumber = Prefs::store().getInt(kAwardNumber, awardNumber);
    ChooseAward();
    if (!chosen_STE) {
        Log::error("timed event: no template for the chosen award");
        return;
    }
    Engine& e = gameObject()->engine();
    GameObject* copy = e.instantiate(*chosen_STE, targetCanvas);
    if (!copy) return;
    auto* widget = copy->getComponent<ShortTimedEvent>();
    if (!widget) {
        e.destroy(copy);
        return;
    }
    current_STE = Ref<ShortTimedEvent>(widget);
    copy->setSiblingIndex(6);
    widgetSubs_.clear();
    // ResetFlow is added ahead of InitChosenFlow because it empties current_STE; while that is
    // set, InitChosenFlow returns at once.
    widgetSubs_.add(widget->OnRewardClaimed.add([this] { ResetFlow(); }));
    widgetSubs_.add(widget->OnRewardClaimed.add([this] { InitChosenFlow(); }));
    widgetSubs_.add(widget->OnApplicationUnPauseEvent.add([this](bool back) { InitCurrentFlow(back); }));
    InitCurrentFlow(false);
}

void ShortTimedEventsManager::ChooseAward() {
    const int n = awardNumber;
    switch (awardType) {
    case AwardType::SkinsOnly:
        // The range test comes first, as SkinFlow indexes the list unchecked. With three entries,
        // award number 3 gives coins, and so does a skin type with nothing left to win.
        if (!inRange(config->coinAwardsSkinsOnly, n) || !SkinFlow()) CoinFlow();
        break;
    case AwardType::Upgrades:
        if (inRange(config->coinAwardsSalon, n) && SalonIncomplete())
            UpgradeFlow();
        else
            CoinFlow();
        break;
    case AwardType::CoinsOnly: CoinFlow(); break;
    case AwardType::Mixed_Awards:
        if (inRange(config->coinAwardsMixed, n)) {
            const MixedAwardType t = config->coinAwardsMixed[static_cast<std::size_t>(n)].AwardType;
            if (t == MixedAwardType::Apron || t == MixedAwardType::Glove || t == MixedAwardType::Shower) {
                if (!SkinFlow()) CoinFlow();
            } else if (t == MixedAwardType::Upgrade && SalonIncomplete()) {
                UpgradeFlow();
            } else {
                CoinFlow();
            }
        } else {
            CoinFlow();
        }
        break;
    }
    // Replaces only the template; lastRewardType keeps the real kind of award for the widget's
    // Grant.
    if (displayType == DisplayType::SurpriseBox) chosen_STE = config->presentFlow;
}

void ShortTimedEventsManager::CoinFlow() {
    // The widget's Grant branches on this number: 0 is a skin, 1 coins and 2 free upgrades.
    lastRewardType = 1;
    chosen_STE = config->coinFlow;
}

void ShortTimedEventsManager::UpgradeFlow() {
    lastRewardType = 2;
    chosen_STE = config->upgradesFlow;
}

// Settles a stored promise before any new draw. On false the caller turns to CoinFlow, which
// overwrites the kind and template set here.
bool ShortTimedEventsManager::SkinFlow() {
    lastRewardType = 0;
    chosen_STE = config->skinFlow;
    KeyValueStore& store = Prefs::store();
    if (store.hasKey(kCurrentSkinAwardId) && store.hasKey(kCurrentSkinAward)) {
        const std::string promised = store.getString(kCurrentSkinAward);
        const int promisedId = store.getInt(kCurrentSkinAwardId);
        if (!SkinOwned(promised, promisedId)) {
            // A skin promised before and not collected yet is offered again, without a new draw.
            currentSkinAward = promised;
            currentSkinAwardId = promisedId;
            currentSkinAwardType = store.getString(kCurrentSkinAwardType);
            LoadSkinIcon();
            return true;
        }
        // Bought or unlocked elsewhere since it was promised: the promise is void, draw again.
        store.deleteKey(kCurrentSkinAwardId);
        store.deleteKey(kCurrentSkinAward);
        store.deleteKey(kCurrentSkinAwardType);
    }
    SkinType type = SkinType::Apron;
    const auto n = static_cast<std::size_t>(awardNumber);
    if (awardType == AwardType::SkinsOnly) {
        type = config->coinAwardsSkinsOnly[n].skinType;
    } else if (awardType == AwardType::Mixed_Awards) {
        // Valid because the three skin kinds have equal numbers in both enums, and ChooseAward
        // calls this for no other mixed entry.
        type = static_cast<SkinType>(static_cast<int>(config->coinAwardsMixed[n].AwardType));
    } else {
        return true;
    }
    if (SetCurrentSkin(UnlockedSkins(type), SkinTypeName(type))) return true;
    // No skin of this type left: coins from now on, until the next start.
    awardType = AwardType::CoinsOnly;
    // CoinsAmount now reads coinAwardsCoinsOnly as well, at the same award number.
    return false;
}

const std::vector<int>& ShortTimedEventsManager::UnlockedSkins(SkinType type) {
    Progress& p = Progress::Instance();
    return type == SkinType::Apron ? p.UnlockedApron() : type == SkinType::Glove ? p.UnlockedHandGlove() : p.UnlockedSprinkler();
}

bool ShortTimedEventsManager::SkinOwned(const std::string& skinType, int id) {
    for (SkinType t : {SkinType::Apron, SkinType::Glove, SkinType::Shower}) {
        if (skinType != SkinTypeName(t)) continue;
        const std::vector<int>& owned = UnlockedSkins(t);
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    return false;
}

// Draws without putting back, so the loop ends after at most six tries for aprons (ids 2 to 7) and
// five for the other types. With aprons 1, 2 and 3 owned, a draw of 3 is dropped and a draw of 5
// is offered.
bool ShortTimedEventsManager::SetCurrentSkin(const std::vector<int>& unlockedSkins, const std::string& skinType) {
    const int count = skinType == "Apron" ? 7 : (skinType == "Glove" || skinType == "Shower") ? 6 : 0;
    notUsedIndex.clear();
    for (int id = 2; id <= count; ++id) notUsedIndex.push_back(id);
    KeyValueStore& store = Prefs::store();
    if (static_cast<int>(unlockedSkins.size()) < count) {
        while (!notUsedIndex.empty()) {
            // The upper bound has to be exclusive, since the result indexes the list.
            const int at = Random::range(0, static_cast<int>(notUsedIndex.size()));
            const int id = notUsedIndex[static_cast<std::size_t>(at)];
            notUsedIndex.erase(notUsedIndex.begin() + at);
            currentSkinAwardId = id;
            currentSkinAward = skinType;
            currentSkinAwardType = skinType;
            // Stored before the ownership test: an owned id is overwritten by the next draw or
            // deleted after the loop.
            store.setInt(kCurrentSkinAwardId, id);
            store.setString(kCurrentSkinAward, skinType);
            store.setString(kCurrentSkinAwardType, skinType);
            if (std::find(unlockedSkins.begin(), unlockedSkins.end(), id) == unlockedSkins.end()) {
                LoadSkinIcon();
                return true;
            }
        }
    }
    currentSkinAwardId = 100;
    // Nothing is promised any more: a stored promise of an owned skin would be offered again at
    // the next start.
    store.deleteKey(kCurrentSkinAwardId);
    store.deleteKey(kCurrentSkinAward);
    store.deleteKey(kCurrentSkinAwardType);
    return false;
}

void ShortTimedEventsManager::LoadSkinIcon() {
    // The last branch is a temporary, which makes the whole expression one; the const reference
    // keeps it alive until the method ends.
    const std::string& prefix = currentSkinAward == "Apron"   ? pathApron
                                : currentSkinAward == "Glove" ? pathGlove
                                : currentSkinAward == "Shower" ? pathShower
                                                               : std::string();
    // Id 2 loads the type's path followed by B.
    skinAwardSprite = Resources::load<Sprite>(prefix + IndexToLetter(currentSkinAwardId));
}

int ShortTimedEventsManager::CoinsAmount() const {
    if (!config) return 0;
    const int n = awardNumber;
    const int fallback = config->defaultCoinsAward;
    const auto at = static_cast<std::size_t>(n);
    switch (awardType) {
    case AwardType::CoinsOnly: return inRange(config->coinAwardsCoinsOnly, n) ? config->coinAwardsCoinsOnly[at] : fallback;
    case AwardType::SkinsOnly: return inRange(config->coinAwardsSkinsOnly, n) ? config->coinAwardsSkinsOnly[at].id : fallback;
    case AwardType::Upgrades:
        // Repeats the salon test of ChooseAward. Once the salon is complete the award is coins,
        // and the entry's number of upgrades must not be paid out as a coin amount.
        return inRange(config->coinAwardsSalon, n) && SalonIncomplete() ? config->coinAwardsSalon[at] : fallback;
    case AwardType::Mixed_Awards:
        if (!inRange(config->coinAwardsMixed, n)) return fallback;
        // With a complete salon, an Upgrade entry of 3 gives the default, 400 unless configured,
        // and not 3 coins.
        if (config->coinAwardsMixed[at].AwardType == MixedAwardType::Upgrade && !SalonIncomplete()) return fallback;
        return config->coinAwardsMixed[at].id;
    }
    return fallback;
}

void ShortTimedEventsManager::InitCurrentFlow(bool returnFromBackground) {
    ShortTimedEvent* widget = current_STE.get();
    if (!widget) return;
    if (returnFromBackground) {
        // An opened popup keeps its state; Init would throw it back to the countdown.
        if (ShortTimedEvent::isSTEPopupActive) return;
        // The pause stopped the collect sequence before it could raise OnRewardClaimed, so the
        // change to the next award happens here.
        if (widget->collectionComplete) {
            widgetSubs_.clear();
            gameObject()->engine().destroy(widget->gameObject());
            current_STE.reset();
            InitChosenFlow();
            return;
        }
    }
    widget->ste_Manager = this;
    widget->isPresentFlow = displayType == DisplayType::SurpriseBox;
    widget->timerInterval = interval;
    widget->startTime = Prefs::store().getFloat(kStartTime, 0.0f);
    widget->awardType = lastRewardType;
    const Sprite* sprite = lastRewardType == 2 ? salonUpgradeAwardSprite : lastRewardType == 1 ? coinsAwardSprite : skinAwardSprite;
    if (widget->timerAward) widget->timerAward->sprite = sprite;
    if (widget->award) widget->award->sprite = sprite;
    if (lastRewardType == 0) {
        widget->currentSkinAwardId = currentSkinAwardId;
        widget->currentSkinAward = currentSkinAward;
    }
    if (widget->timerText) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(interval));
        widget->timerText->text = buf;
    }
    if (widget->coinsAmountText) widget->coinsAmount = CoinsAmount();
    // Enabled before Init, since the widget skips its first enable and leaves the start to Init,
    // which needs the fields set above.
    widget->gameObject()->setActive(true);
    widget->Init();
}

void ShortTimedEventsManager::ResetFlow() {
    // The next widget then finds no start time and counts from 0.
    Prefs::store().deleteKey(kStartTime);
    // The widget's handlers stay until the next widget is made: this runs inside its raise.
    if (ShortTimedEvent* widget = current_STE.get()) gameObject()->engine().destroy(widget->gameObject());
    current_STE.reset();
}

} // namespace tressel
