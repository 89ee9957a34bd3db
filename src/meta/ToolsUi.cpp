/*
 * Builds one list entry per enumerator of each tool kind at awake, then redraws a kind's entries
 * from the progress record whenever its tab opens or a tool is claimed or equipped. The free
 * functions below map a kind to its enum, record accessors and icons, so that the class can treat
 * the three kinds alike. Clicks carry the entry's id text, which is parsed and checked before the
 * record changes. Positions count from zero, whereas stored ids count from one.
 */
#include "meta/ToolsUi.h"

#include "localization/FormatText.h"
#include "localization/LocalizationKeys.h"
#include "meta/ScreenHelpers.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/Ui.h"
#include "progression/CatalogueEnums.h"
#include "progression/Config.h"
#include "progression/Progress.h"
#include "shared/RewardAdsChecker.h"

#include <algorithm>

namespace tressel {

using screen::show;

namespace {

constexpr ToolKind kKinds[] = {ToolKind::Glove, ToolKind::Apron, ToolKind::Sprinkler};

int Count(ToolKind kind) {
    switch (kind) {
    case ToolKind::Glove: return EnumCount<HandGlove>;
    case ToolKind::Apron: return EnumCount<tressel::Apron>;
    case ToolKind::Sprinkler: return EnumCount<Sprinker>;
    }
    return 0;
}

// The enumerator's name also serves as the sprite's file name, so renaming an enumerator changes
// which icon Build loads.
std::string Name(ToolKind kind, int k) {
    switch (kind) {
    case ToolKind::Glove: return std::string(EnumName(static_cast<HandGlove>(k)));
    case ToolKind::Apron: return std::string(EnumName(static_cast<tressel::Apron>(k)));
    case ToolKind::Sprinkler: return std::string(EnumName(static_cast<Sprinker>(k)));
    }
    return {};
}

const char* IconFolder(ToolKind kind) {
    switch (kind) {
    case ToolKind::Glove: return "Prefab/Tools/HandGloveIcons/";
    case ToolKind::Apron: return "Prefab/Tools/ApronIcons/";
    case ToolKind::Sprinkler: return "Prefab/Tools/SprinklerIcons/";
    }
    return "";
}

// Returns the record's own list and not a copy, so Claim can append to it directly.
std::vector<int>& OwnedList(ToolKind kind) {
    Progress& p = Progress::Instance();
    switch (kind) {
    case ToolKind::Glove: return p.UnlockedHandGlove();
    case ToolKind::Apron: return p.UnlockedApron();
    case ToolKind::Sprinkler: break;
    }
    return p.UnlockedSprinkler();
}

int Equipped(ToolKind kind) {
    const Progress& p = Progress::Instance();
    switch (kind) {
    case ToolKind::Glove: return p.SelectedGlove();
    case ToolKind::Apron: return p.SelectedApron();
    case ToolKind::Sprinkler: return p.SelectedSprinkler();
    }
    return 1;
}

// The setters save the whole record, the owned lists with it.
void SetEquipped(ToolKind kind, int id) {
    Progress& p = Progress::Instance();
    switch (kind) {
    case ToolKind::Glove: p.SetSelectedGlove(id); break;
    case ToolKind::Apron: p.SetSelectedApron(id); break;
    case ToolKind::Sprinkler: p.SetSelectedSprinkler(id); break;
    }
}

// Takes the zero-based position, not the id: the tool with id 3 is asked for as k = 2. UnlockDay
// works the same way.
ItemStatus Status(ToolKind kind, int k) {
    const Progress& p = Progress::Instance();
    switch (kind) {
    case ToolKind::Glove: return p.GetGloveStatus(static_cast<HandGlove>(k));
    case ToolKind::Apron: return p.GetApronStatus(static_cast<tressel::Apron>(k));
    case ToolKind::Sprinkler: return p.GetSprinklerStatus(static_cast<Sprinker>(k));
    }
    return ItemStatus::Locked;
}

int UnlockDay(ToolKind kind, int k) {
    switch (kind) {
    case ToolKind::Glove: return Progress::GetGloveUnlockAtLevel(static_cast<HandGlove>(k));
    case ToolKind::Apron: return Progress::GetApronUnlockAtLevel(static_cast<tressel::Apron>(k));
    case ToolKind::Sprinkler: return Progress::GetSprinklerUnlockAtLevel(static_cast<Sprinker>(k));
    }
    return 0;
}

// Any missing link, whether entry, child or component, gives null, so callers test only the final
// result.
template <class T>
T* In(GameObject* entry, const char* child) {
    GameObject* o = entry ? entry->find(child) : nullptr;
    return o ? o->getComponent<T>() : nullptr;
}

} // namespace

// Gathers one kind's scene references. The last two members point at this component's fields, so
// Update can store the owned count and the impression flag through the view.
ToolsUi::KindView ToolsUi::View(ToolKind kind) {
    switch (kind) {
    case ToolKind::Glove:
        return {panel_handGlove, pf_handGlove, content_handGlove, progress_handGlove, &handGlove_progress,
                &isHandGloveImpressionSent};
    case ToolKind::Apron:
        return {panel_apron, pf_apron, content_apron, progress_apron, &apron_progress, &isApronImpressionSent};
    case ToolKind::Sprinkler: break;
    }
    return {panel_sprinkler, pf_sprinkler, content_sprinkler, progress_sprinkler, &sprinkler_progress,
            &isSprinklerImpressionSent};
}

std::vector<GameObject*> ToolsUi::Entries(ToolKind kind) const {
    std::vector<GameObject*> out;
    // The entries are held by Ref, so those destroyed since Build are left out here.
    for (const Ref<GameObject>& e : mEntries[static_cast<int>(kind)])
        if (e) out.push_back(e.get());
    return out;
}

GameObject* ToolsUi::EquippedMarker(ToolKind kind, GameObject* entry) {
    if (!entry) return nullptr;
    return kind == ToolKind::Apron ? entry->child(0) : entry->find("equiped");
}

bool ToolsUi::IsOwned(ToolKind kind, int id) {
    // The first tool of each kind counts as owned without being in the stored list, so a fresh
    // record still has something to equip.
    if (id == 1) return true;
    const std::vector<int>& owned = OwnedList(kind);
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

void ToolsUi::awake() {
    for (ToolKind kind : kKinds) Build(kind);
}

void ToolsUi::Build(ToolKind kind) {
    const KindView v = View(kind);
    // A kind without a template or a parent for its entries gets none; its tab then reports 0/0.
    if (!v.templ || !v.content) return;
    Engine& engine = gameObject()->engine();
    for (int k = 0; k < Count(kind); ++k) {
        GameObject* entry = engine.instantiate(*v.templ, v.content);
        mEntries[static_cast<int>(kind)].emplace_back(entry);
        if (auto* img = In<Image>(entry, "img")) img->sprite = Resources::load<Sprite>(IconFolder(kind) + Name(kind, k));
        // The text written here is what both click handlers read back, so it must remain a plain
        // decimal number.
        auto* idText = In<TextEngineText>(entry, "id");
        if (idText) idText->text = FormatText("{0}", k + 1);
        // What the scene binds on each entry: both buttons hand the entry's id text over.
        auto idOf = [t = Ref<TextEngineText>(idText)] { return t ? t->text : std::string(); };
        // The id is read at the time of the click. If the entry has no id text, idOf gives an
        // empty string, which parseShort refuses, so the click does nothing.
        if (auto* own = entry->getComponent<Button>())
            own->listen(own->onClick, [this, kind, idOf] { Equip(kind, idOf()); });
        if (auto* claim = In<Button>(entry, "btn_claim"))
            claim->listen(claim->onClick, [this, kind, idOf] { Claim(kind, idOf()); });
    }
}

void ToolsUi::onEnable() {
    // Must come before Tab, whose Update reads these flags and sets the one for the kind it draws;
    // this makes impressions count afresh at each showing.
    isHandGloveImpressionSent = isApronImpressionSent = isSprinklerImpressionSent = false;
    // Opening the screen is not a tab click, so no interaction is logged.
    Tab(ToolKind::Glove, false);
}

void ToolsUi::Tab(ToolKind kind, bool logged) {
    // Each tab shows its own kind's highlight and owned count beside its own list.
    show(panel_handGlove, kind == ToolKind::Glove);
    show(panel_apron, kind == ToolKind::Apron);
    show(panel_sprinkler, kind == ToolKind::Sprinkler);
    show(handGloveTab_active, kind == ToolKind::Glove);
    show(apronTab_active, kind == ToolKind::Apron);
    show(sprinklerTab_active, kind == ToolKind::Sprinkler);
    show(progress_handGlove, kind == ToolKind::Glove);
    show(progress_apron, kind == ToolKind::Apron);
    show(progress_sprinkler, kind == ToolKind::Sprinkler);
    // Only the kind being opened is redrawn; the other two catch up when their own tabs open.
    Update(kind);
    if (!logged) return;
    const char* name = kind == ToolKind::Glove ? "gloves_tab" : kind == ToolKind::Apron ? "apron_tab" : "tap_tab";
    Services::analytics().LogCustomEvent("ui_interaction", {{"button_name", std::string(name)}});
}

// Puts each entry in one of three states: owned, claimable through an ad, or locked until a day.
// Ownership is tested first, so an owned tool is drawn as such whatever its status says.
void ToolsUi::Update(ToolKind kind) {
    const KindView v = View(kind);
    const std::vector<GameObject*> entries = Entries(kind);
    // Read once per refresh, so all the claim buttons and the impressions logged below agree on
    // it.
    const bool adReady = RewardAdsChecker::_isRewardReady;
    int owned = 0;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        GameObject* entry = entries[k];
        const int id = static_cast<int>(k) + 1;
        auto* own = entry->getComponent<Button>();
        auto* note = In<TextEngineText>(entry, "text");
        auto* claim = In<Button>(entry, "btn_claim");
        // Undoes what an earlier refresh may have set for a locked entry, which can have become
        // claimable since.
        screen::setInteractable(own, true);
        show(note, false);
        if (IsOwned(kind, id)) {
            ++owned;
            // The marker is set on every owned entry, so equipping another tool also clears the
            // previous one's.
            show(EquippedMarker(kind, entry), Equipped(kind) == id);
            show(claim, false);
        } else if (Status(kind, static_cast<int>(k)) == ItemStatus::Unlocked) {
            show(claim, true);
            screen::setInteractable(claim, adReady);
            // The flag limits only the ready case. With three claimable tools and an ad ready, the
            // first refresh logs three impressions and the next none; with no ad ready, each
            // refresh logs all three again.
            if (!adReady)
                SendAnalyticsEvent("rvImpression", 0);
            else if (!*v.impressionSent)
                SendAnalyticsEvent("rvImpression", 1);
        } else {
            show(note, true);
            if (note)
                note->text = FormatText(screen::localized(LocalizationKeys::UnlockOnDay), UnlockDay(kind, static_cast<int>(k)));
            // A locked entry ignores clicks altogether. A claimable one stays clickable, but Equip
            // turns it down until it is owned.
            screen::setInteractable(own, false);
        }
    }
    *v.owned = owned;
    if (v.progress) {
        const int total = static_cast<int>(entries.size());
        if (auto* t = In<TextEngineText>(v.progress, "text")) t->text = FormatText("{0}/{1}", owned, total);
        // Three owned of twelve fill the bar to 0.25; the test for zero avoids a division by zero
        // when the list is empty.
        if (auto* fill = In<Image>(v.progress, "progress"))
            fill->fillAmount = total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0.0f;
    }
    // Set after the loop: the first refresh reports every claimable entry once.
    *v.impressionSent = true;
}

// The click is logged at once, but the tool is granted only in the callback. That callback
// captures the kind and a copy of the id text, since the reference passed in may be gone by then.
void ToolsUi::Claim(ToolKind kind, const std::string& idText) {
    SendAnalyticsEvent("rvClicked", 1);
    Services::ads().ShowRewarded("toolsMenu", [self = Ref<ToolsUi>(this), kind, idText](bool watched) {
        ToolsUi* ui = self.get();
        // Nothing is granted unless the ad was watched and the screen still exists.
        if (!ui || !watched) return;
        const std::optional<int> id = screen::parseShort(idText);
        if (!id || *id < 1 || *id > Count(kind)) return;
        // Appended before SetEquipped, because that call saves the record and the new tool has to
        // be in it. The test keeps an id from being listed twice.
        if (!IsOwned(kind, *id)) OwnedList(kind).push_back(*id);
        SetEquipped(kind, *id);
        ui->SendAnalyticsEvent("rvWatched", 2);
        // Runs after the record has changed, so the entry turns from claimable to owned and
        // equipped.
        ui->Update(kind);
        SendItemChosen(kind, *id);
    });
}

// Shared by clicks on entries and the public Equipe methods, so the id is checked here and not by
// the callers. Text that is no number or lies outside 1 to Count(kind) is ignored.
void ToolsUi::Equip(ToolKind kind, const std::string& idText) {
    const std::optional<int> id = screen::parseShort(idText);
    // Only an owned tool can be put on; a claimable one is had through its advertisement.
    if (!id || *id < 1 || *id > Count(kind) || !IsOwned(kind, *id)) return;
    SetEquipped(kind, *id);
    Update(kind);
    SendItemChosen(kind, *id);
}

void ToolsUi::_OnBackClicked() {
    // The back event waits for the ad service's callback, and is dropped if the screen has been
    // destroyed by then.
    Services::ads().ShowInterstitial("backButton", [self = Ref<ToolsUi>(this)] {
        if (ToolsUi* ui = self.get()) ui->OnBackClicked.raise();
    });
}

void ToolsUi::SendAnalyticsEvent(const std::string& eventName, int adReady) const {
    const Progress& p = Progress::Instance();
    // Turns level and multiplier into one running number, less one for the last mission. If
    // TOTAL_LEVELS were 30, level 4 with multiplier 2 would give 4 + 60 - 1 = 63.
    AnalyticsParams params{{"lastMissionID", p.CurrentLevel() + Config::TOTAL_LEVELS * p.LevelMultiplier() - 1}};
    // 2 means that readiness does not apply, as for "rvWatched", and leaves the parameter out.
    if (adReady != 2) params.emplace_back("adReady", adReady);
    params.emplace_back("location", std::string("toolsMenu"));
    Services::analytics().LogCustomEvent(eventName, params);
}

void ToolsUi::SendItemChosen(ToolKind kind, int id) {
    // The base keeps the kinds apart in a single index: id 3 is sent as 103 for a glove, 203 for
    // an apron and 303 for a sprinkler.
    const int base = kind == ToolKind::Glove ? 100 : kind == ToolKind::Apron ? 200 : 300;
    const char* type = kind == ToolKind::Glove ? "gloves" : kind == ToolKind::Apron ? "apron" : "tap";
    Services::analytics().LogCustomEvent(
        "itemChosen", {{"itemIndex", id + base}, {"type", std::string(type)}, {"unlockType", std::string("RV")}});
}

} // namespace tressel
