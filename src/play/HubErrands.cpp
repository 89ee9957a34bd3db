/*
 * Runs the errands between customers: draws a plan of side screens once per level, taps its way
 * into each, acts there and leaves. Nothing done on a screen is recorded when it is tapped;
 * observe compares progress with its last snapshot each time it is called and turns the
 * differences into the tally and the report. It also drives the rest, since it notes when a screen
 * was entered, restarts the step counter and strikes the entered screen off the plan. It therefore
 * has to see a screen before that screen's actions run.
 */
#include "play/HubErrands.h"

#include "meta/CollectionUi.h"
#include "meta/HubUi.h"
#include "meta/SalonUi.h"
#include "meta/SettingsUi.h"
#include "meta/ToolsUi.h"
#include "play/Controls.h"
#include "play/GameRunner.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "progression/Progress.h"

namespace tressel {

namespace {

using playing::usable;

// Null when the screen, the named child or its Button is missing; callers put the result through
// usable before tapping.
Button* buttonAt(Component* screen, const char* name) {
    GameObject* o = screen ? screen->gameObject()->find(name) : nullptr;
    return o ? o->getComponent<Button>() : nullptr;
}

// The order interior, wall, floor is shared by levels_, pending_, the report's track names and the
// salon's button table; change them together.
void readLevels(int out[3]) {
    const Progress& p = Progress::Instance();
    out[0] = p.InteriorLevel();
    out[1] = p.WallLevel();
    out[2] = p.FloorLevel();
}

void readOwned(int out[3]) {
    const Progress& p = Progress::Instance();
    out[0] = static_cast<int>(p.UnlockedHandGlove().size());
    out[1] = static_cast<int>(p.UnlockedApron().size());
    out[2] = static_cast<int>(p.UnlockedSprinkler().size());
}

// Side screens settle for this long before the player acts: the salon's watch buttons are
// checked against the advertisement's readiness every half second.
constexpr std::int64_t kSettleTicks = Clock::kTicksPerSecond * 6 / 10;

} // namespace

HubErrands::HubErrands(GameRunner& runner, bool watchAds, std::uint64_t seed, bool enabled)
    : runner_(runner), watchAds_(watchAds), enabled_(enabled), choices_(seed ^ 0x48554245ULL) {
    // Snapshots of the progress as it stands, so that what the save already holds is not reported
    // as bought, claimed or equipped by this player.
    readLevels(levels_);
    readOwned(owned_);
    const Progress& p = Progress::Instance();
    equipped_[0] = p.SelectedGlove();
    equipped_[1] = p.SelectedApron();
    equipped_[2] = p.SelectedSprinkler();
    coins_ = p.Currency();
    report_ = nlohmann::json::object();
}

void HubErrands::tap(Button* button) {
    if (usable(button)) Ui::queueTap(runner_.input(), *button);
}

void HubErrands::observe(std::optional<GameState> state) {
    if (state != screen_) {
        screen_ = state;
        enteredTicks_ = runner_.engine().clock().gameTicks;
        step_ = 0;
        pick_ = 0;
        if (state && *state != GameState::Hub && *state != GameState::Play) {
            ++tally_.visits;
            ++tally_.visitsTo[static_cast<int>(*state)];
            // Drawn once per visit, and at most one advertisement is started on it, since the
            // salon and the tools shop clear it when they use it.
            adAllowed_ = watchAds_ && chance(35);
        }
        // An errand is struck off on arrival, not when its button is tapped, so a tap that did not
        // open the screen is made again.
        if (!plan_.empty() && state == plan_.front()) plan_.erase(plan_.begin());
    }
    // Coins go down only where the salon takes them.
    const int coins = Progress::Instance().Currency();
    // Compared with the previous call: 500 coins then and 380 now adds 120. Outside the salon a
    // drop only moves the snapshot below.
    if (coins < coins_ && state == GameState::Salon) {
        tally_.coinsSpent += coins_ - coins;
        report_["coinsSpent"] = report_.value("coinsSpent", 0) + (coins_ - coins);
    }
    coins_ = coins;
    static constexpr const char* kTracks[] = {"interior", "wall", "floor"};
    static constexpr const char* kKinds[] = {"gloves", "apron", "tap"};
    int levels[3];
    readLevels(levels);
    for (int t = 0; t < 3; ++t) {
        // One entry per level gained: going from 2 to 4 reports two upgrades, both credited to the
        // way last tapped on that track.
        for (; levels_[t] < levels[t]; ++levels_[t]) {
            ++tally_.bought[t];
            const char* how = "";
            switch (pending_[t]) {
            case Way::Coins: ++tally_.byCoins; how = "coins"; break;
            case Way::Ad: ++tally_.byAd; how = "advertisement"; break;
            case Way::Free: ++tally_.free; how = "free"; break;
            case Way::None: break;
            }
            report_["bought"].push_back({{"track", kTracks[t]}, {"how", how}});
        }
        // When a level falls, the snapshot follows it down, so that climbing again counts as new
        // upgrades.
        if (levels_[t] > levels[t]) levels_[t] = levels[t];
    }
    const Progress& p = Progress::Instance();
    const std::vector<int>* lists[] = {&p.UnlockedHandGlove(), &p.UnlockedApron(), &p.UnlockedSprinkler()};
    const int equipped[] = {p.SelectedGlove(), p.SelectedApron(), p.SelectedSprinkler()};
    for (int k = 0; k < 3; ++k) {
        const int owned = static_cast<int>(lists[k]->size());
        // New ids are read from the end of the list, which relies on unlocks being appended: with
        // 2 known and 3 owned, the entry at index 2 is reported.
        for (int i = owned_[k]; i < owned; ++i) {
            ++tally_.claimed;
            report_["claimed"].push_back({{"kind", kKinds[k]}, {"id", (*lists[k])[static_cast<std::size_t>(i)]}});
        }
        owned_[k] = owned;
        if (equipped[k] != equipped_[k]) {
            ++tally_.equipped;
            report_["equipped"].push_back({{"kind", kKinds[k]}, {"id", equipped[k]}});
            equipped_[k] = equipped[k];
        }
    }
}

// Hands over the report and starts an empty one. The lists and the coin count are filled in when
// nothing happened, so a reader finds the same keys each time.
nlohmann::json HubErrands::takeReport() {
    nlohmann::json out = report_.is_null() ? nlohmann::json::object() : std::move(report_);
    report_ = nlohmann::json::object();
    for (const char* key : {"bought", "claimed", "equipped"})
        if (!out.contains(key)) out[key] = nlohmann::json::array();
    if (!out.contains("coinsSpent")) out["coinsSpent"] = 0;
    return out;
}

void HubErrands::plan(HubUi& hub) {
    plannedLevel_ = Progress::Instance().CurrentLevel();
    plan_.clear();
    // The salon button's first child serves as its badge; when it shows, the salon is visited
    // without a draw.
    const bool badge = hub.btn_salon && hub.btn_salon->child(0) && hub.btn_salon->child(0)->activeSelf();
    if (badge || chance(20)) plan_.push_back(GameState::Salon);
    if (chance(30)) plan_.push_back(GameState::Tools);
    if (chance(15)) plan_.push_back(GameState::Collection);
    if (chance(15)) plan_.push_back(GameState::Items);
    if (chance(12)) plan_.push_back(GameState::Settings);
}

bool HubErrands::inHub(HubUi& hub) {
    if (!enabled_) return false;
    // The plan is drawn once per level. plannedLevel_ starts at -1 so that the first call draws
    // one too, and errands left from an earlier level are dropped.
    if (plannedLevel_ != Progress::Instance().CurrentLevel()) plan(hub);
    while (!plan_.empty()) {
        const char* name = nullptr;
        switch (plan_.front()) {
        case GameState::Salon: name = "btn_salon"; break;
        case GameState::Tools: name = "btn_tools"; break;
        case GameState::Collection: name = "btn_collection"; break;
        case GameState::Items: name = "btn_items"; break;
        case GameState::Settings: name = "btn_settings"; break;
        default: break;
        }
        Button* b = buttonAt(&hub, name);
        // The errand stays at the front after the tap until observe sees its screen. One whose
        // button cannot be used is dropped below and the next is tried in the same call.
        if (usable(b)) {
            tap(b);
            return true;
        }
        plan_.erase(plan_.begin());
    }
    return false;
}

void HubErrands::inSideScreen(GameState state) {
    if (!enabled_) {
        runner_.input().tapKey(Key::Escape);
        return;
    }
    // Measured from the entry time that observe stored, in game time, so a spell in the background
    // does not shorten the wait.
    if (runner_.engine().clock().gameTicks - enteredTicks_ < kSettleTicks) return;
    switch (state) {
    case GameState::Salon: salon(); break;
    case GameState::Tools: tools(); break;
    case GameState::Collection: collection(); break;
    case GameState::Settings: settings(); break;
    default:
        // The items list closes with the back key.
        runner_.input().tapKey(Key::Escape);
        break;
    }
}

// Leaves by the back button in about 70 of 100 cases when it is usable, otherwise by the back key,
// so both ways out get played.
void HubErrands::leave(Button* back) {
    if (usable(back) && chance(70))
        tap(back);
    else
        runner_.input().tapKey(Key::Escape);
}

void HubErrands::salon() {
    auto* ui = runner_.engine().findObjectOfType<SalonUi>();
    if (!ui) {
        runner_.input().tapKey(Key::Escape);
        return;
    }
    // A few upgrades a visit at most, then away.
    if (step_++ < 6) {
        struct Track {
            Button* buy;
            Button* watch;
            Button* free;
        } tracks[3] = {{ui->btn_buyInterior, ui->btn_watchAdInterior, ui->btn_freeInterior},
                       {ui->btn_buyWall, ui->btn_watchAdWall, ui->btn_freeWall},
                       {ui->btn_buyFloor, ui->btn_watchAdFloor, ui->btn_freeFloor}};
        // A random first track with wrap-around, so no track is favoured: 2 gives the order 2, 0,
        // 1. Within a track a free upgrade goes before a paid one.
        const int first = static_cast<int>(pick(3));
        for (int i = 0; i < 3; ++i) {
            const int t = (first + i) % 3;
            if (usable(tracks[t].free)) {
                // Noted before the tap because the level rises later, and observe then needs to
                // know which way was taken.
                pending_[t] = Way::Free;
                tap(tracks[t].free);
                return;
            }
            if (usable(tracks[t].buy)) {
                pending_[t] = Way::Coins;
                tap(tracks[t].buy);
                return;
            }
        }
        // Reached only when no track has a usable free or buy button, so advertisements are the
        // last resort.
        for (int i = 0; i < 3; ++i) {
            const int t = (first + i) % 3;
            if (adAllowed_ && usable(tracks[t].watch)) {
                adAllowed_ = false;
                pending_[t] = Way::Ad;
                tap(tracks[t].watch);
                return;
            }
        }
    }
    // A new day is started with its own button; no back button is offered then.
    if (usable(ui->btn_startNewDay))
        tap(ui->btn_startNewDay);
    else
        leave(ui->btn_back);
}

void HubErrands::tools() {
    auto* ui = runner_.engine().findObjectOfType<ToolsUi>();
    if (!ui) {
        runner_.input().tapKey(Key::Escape);
        return;
    }
    const char* tabs[] = {"HandGloveTab", "ApronTab", "SprinklerTab"};
    const ToolKind kinds[] = {ToolKind::Glove, ToolKind::Apron, ToolKind::Sprinkler};
    // The step advances even when nothing was tapped, so the visit reaches its way out. pick_
    // keeps the tab chosen in step 0 for the claim and equip steps.
    switch (step_++) {
    case 0:
        pick_ = static_cast<int>(pick(3));
        if (pick_ != 0) tap(buttonAt(ui, tabs[pick_]));
        return;
    case 1:
        if (adAllowed_)
            for (GameObject* e : ui->Entries(kinds[pick_]))
                if (Button* claim = e->find("btn_claim")->getComponent<Button>(); usable(claim)) {
                    adAllowed_ = false;
                    tap(claim);
                    return;
                }
        return;
    case 2: {
        if (!chance(50)) return;
        std::vector<Button*> owned;
        for (GameObject* e : ui->Entries(kinds[pick_])) {
            auto* own = e->getComponent<Button>();
            GameObject* marker = ToolsUi::EquippedMarker(kinds[pick_], e);
            const bool claimable = e->find("btn_claim")->activeSelf();
            // Only tools already claimed whose equipped marker exists and is hidden, so that the
            // tap picks a tool not yet in use.
            if (usable(own) && !claimable && marker && !marker->activeSelf()) owned.push_back(own);
        }
        if (owned.empty()) return;
        tap(owned[static_cast<std::size_t>(pick(static_cast<int>(owned.size())))]);
        return;
    }
    default: leave(buttonAt(ui, "btn_back"));
    }
}

void HubErrands::collection() {
    auto* ui = runner_.engine().findObjectOfType<CollectionUi>();
    const char* tabs[] = {"hairStyleTab", "hairColorTab", "snapsTab"};
    // Two tab taps, possibly on the same tab, then away; without the screen it goes straight to
    // leaving.
    if (ui && step_++ < 2) {
        tap(buttonAt(ui, tabs[pick(3)]));
        return;
    }
    leave(buttonAt(ui, "btn_back"));
}

void HubErrands::settings() {
    auto* ui = runner_.engine().findObjectOfType<SettingsUi>();
    const char* switches[] = {"btn_haptics", "btn_sound", "btn_sfx"};
    // Drawn only at step 0, so the second tap lands on the same switch and undoes the first.
    if (ui && step_ == 0) pick_ = static_cast<int>(pick(3));
    // A switch is tried and put back as it was.
    if (ui && step_ < 2) {
        ++step_;
        tap(buttonAt(ui, switches[pick_]));
        ++tally_.toggles;
        return;
    }
    leave(buttonAt(ui, "btn_back"));
}

} // namespace tressel
