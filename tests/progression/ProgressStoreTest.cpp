/*
 * Checks that Progress keeps its state as one JSON record in Prefs, and that its setters save and
 * notify in a fixed order. A setter changes the data in memory, most then save the whole record,
 * and some raise an event after that. The store tests read the raw text back through Stored() and
 * use Reload() to play a new run that must get its values from storage. The event tests subscribe
 * handlers that compare the store with the live data at the moment they run. Haircut, unlocked
 * lists and owed coins are the exceptions to the plain set-and-save path and have tests of their
 * own.
 */
#include "ProgressFixture.h"

#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tressel {
namespace {

// Compared as exact text, so key order, spacing and the spelling of each key all count. A key
// renamed here or in the serializer no longer matches records that players already have. The sweep
// over the setters also parses it to compare field by field.
const std::string kDefaults =
    R"({"currency":0,"currentLevel":1,"currentLevelSTE":1,"currentVipLevel":0,"currentMiniLevel":0,"propsNo":1,)"
    R"("level_multiplier":0,"last_levelof_character_spawn":-1,"interiorLevel":1,"wallLevel":1,"floorLevel":1,)"
    R"("isVipLevel":false,"isVipSpawned":false,"isVipProgres":false,"vip_hairCut":0,"isHapticsOn":true,)"
    R"("isSoundOn":true,"isSFXOn":true,"color_style_type":3,"isMessyHair":false,"handGloveLevel":1,"apronLevel":1,)"
    R"("sprinklerLevel":1,"selectedHandGlove":1,"selectedApron":1,"selectedSprinkler":1,"unlocked_handGlove":[],)"
    R"("unlocked_apron":[],"unlocked_sprinkler":[],"isFirstEventSent":false,"isFreePaintUnlockShown":false})";

class ProgressStore : public ProgressFixture {};

// Reading must not create a record. The store is therefore checked for emptiness before the first
// setter runs, since that setter writes.
TEST_F(ProgressStore, FirstStartReadsDefaultsWritesNothingThenSavesTheExactDefaultRecord) {
    Progress& p = P();
    EXPECT_EQ(p.CurrentLevel(), 1);
    EXPECT_EQ(p.Currency(), 0);
    EXPECT_EQ(p.SelectedGlove(), 1);
    EXPECT_EQ(p.COLOR_STYLE_TYPE(), 3);
    EXPECT_EQ(p.LastLevelOfCharacterSpawn(), -1);
    EXPECT_TRUE(p.HapticsStatus());
    EXPECT_TRUE(p.SoundStatus());
    EXPECT_TRUE(p.SFXStatus());
    EXPECT_TRUE(Prefs::store().all().empty()) << "loading writes nothing";

    // Currency is already 0, so this call forces a save without changing any value, and the stored
    // text can be matched against the untouched defaults.
    p.SetCurrency(0);
    EXPECT_EQ(Stored(), kDefaults);
    // Ties a freshly constructed ProgressData to the same text, so the defaults in the type and
    // the first saved record cannot drift apart.
    EXPECT_EQ(ProgressData{}.ToJson(), kDefaults);
    EXPECT_FALSE(Prefs::store().hasKey("progress.corrupt"));
}

// Runs each setter on its own against an empty store, then looks for the value in the raw text and
// again after a reload. Every row has to use a value other than the default: propsNo starts at 1,
// so its row sets 7. A row that repeated the default would leave no field differing and fail the
// count at the end.
TEST_F(ProgressStore, EverySavingPropertyReachesStorageInItsOwnField) {
    struct Case {
        const char* name;
        std::function<void(Progress&)> set;
        std::function<bool(const Progress&)> check;
        // Key and value exactly as they appear in the JSON. This pins the stored key, which often
        // differs from the property name: SelectedGlove is saved as selectedHandGlove.
        const char* fragment;
    };
    const Case cases[] = {
        {"Currency", [](Progress& p) { p.SetCurrency(1234); }, [](const Progress& p) { return p.Currency() == 1234; }, R"("currency":1234)"},
        {"CurrentLevel", [](Progress& p) { p.SetCurrentLevel(17); }, [](const Progress& p) { return p.CurrentLevel() == 17; }, R"("currentLevel":17)"},
        {"CurrentLevelSTE", [](Progress& p) { p.SetCurrentLevelSTE(9); }, [](const Progress& p) { return p.CurrentLevelSTE() == 9; }, R"("currentLevelSTE":9)"},
        {"CurrentVipLevel", [](Progress& p) { p.SetCurrentVipLevel(4); }, [](const Progress& p) { return p.CurrentVipLevel() == 4; }, R"("currentVipLevel":4)"},
        {"CurrentMiniLevel", [](Progress& p) { p.SetCurrentMiniLevel(3); }, [](const Progress& p) { return p.CurrentMiniLevel() == 3; }, R"("currentMiniLevel":3)"},
        {"PropsNo", [](Progress& p) { p.SetPropsNo(7); }, [](const Progress& p) { return p.PropsNo() == 7; }, R"("propsNo":7)"},
        {"LevelMultiplier", [](Progress& p) { p.SetLevelMultiplier(2); }, [](const Progress& p) { return p.LevelMultiplier() == 2; }, R"("level_multiplier":2)"},
        {"LastLevelOfCharacterSpawn", [](Progress& p) { p.SetLastLevelOfCharacterSpawn(-5); }, [](const Progress& p) { return p.LastLevelOfCharacterSpawn() == -5; }, R"("last_levelof_character_spawn":-5)"},
        {"InteriorLevel", [](Progress& p) { p.SetInteriorLevel(2); }, [](const Progress& p) { return p.InteriorLevel() == 2; }, R"("interiorLevel":2)"},
        {"WallLevel", [](Progress& p) { p.SetWallLevel(3); }, [](const Progress& p) { return p.WallLevel() == 3; }, R"("wallLevel":3)"},
        {"FloorLevel", [](Progress& p) { p.SetFloorLevel(4); }, [](const Progress& p) { return p.FloorLevel() == 4; }, R"("floorLevel":4)"},
        {"IS_VIP_LEVEL", [](Progress& p) { p.SetIS_VIP_LEVEL(true); }, [](const Progress& p) { return p.IS_VIP_LEVEL(); }, R"("isVipLevel":true)"},
        {"IS_VIP_SPAWNED", [](Progress& p) { p.SetIS_VIP_SPAWNED(true); }, [](const Progress& p) { return p.IS_VIP_SPAWNED(); }, R"("isVipSpawned":true)"},
        {"IS_VIP_PROGRESS", [](Progress& p) { p.SetIS_VIP_PROGRESS(true); }, [](const Progress& p) { return p.IS_VIP_PROGRESS(); }, R"("isVipProgres":true)"},
        {"HapticsStatus", [](Progress& p) { p.SetHapticsStatus(false); }, [](const Progress& p) { return !p.HapticsStatus(); }, R"("isHapticsOn":false)"},
        {"SoundStatus", [](Progress& p) { p.SetSoundStatus(false); }, [](const Progress& p) { return !p.SoundStatus(); }, R"("isSoundOn":false)"},
        {"SFXStatus", [](Progress& p) { p.SetSFXStatus(false); }, [](const Progress& p) { return !p.SFXStatus(); }, R"("isSFXOn":false)"},
        {"COLOR_STYLE_TYPE", [](Progress& p) { p.SetCOLOR_STYLE_TYPE(6); }, [](const Progress& p) { return p.COLOR_STYLE_TYPE() == 6; }, R"("color_style_type":6)"},
        {"GloveLevel", [](Progress& p) { p.SetGloveLevel(2); }, [](const Progress& p) { return p.GloveLevel() == 2; }, R"("handGloveLevel":2)"},
        {"ApronLevel", [](Progress& p) { p.SetApronLevel(3); }, [](const Progress& p) { return p.ApronLevel() == 3; }, R"("apronLevel":3)"},
        {"SprinklerLevel", [](Progress& p) { p.SetSprinklerLevel(4); }, [](const Progress& p) { return p.SprinklerLevel() == 4; }, R"("sprinklerLevel":4)"},
        {"SelectedGlove", [](Progress& p) { p.SetSelectedGlove(5); }, [](const Progress& p) { return p.SelectedGlove() == 5; }, R"("selectedHandGlove":5)"},
        {"SelectedApron", [](Progress& p) { p.SetSelectedApron(6); }, [](const Progress& p) { return p.SelectedApron() == 6; }, R"("selectedApron":6)"},
        {"SelectedSprinkler", [](Progress& p) { p.SetSelectedSprinkler(2); }, [](const Progress& p) { return p.SelectedSprinkler() == 2; }, R"("selectedSprinkler":2)"},
        {"IS_FIRST_EVENT_SENT", [](Progress& p) { p.SetIS_FIRST_EVENT_SENT(true); }, [](const Progress& p) { return p.IS_FIRST_EVENT_SENT(); }, R"("isFirstEventSent":true)"},
        {"IsFreePaintUnlockShown", [](Progress& p) { p.SetIsFreePaintUnlockShown(true); }, [](const Progress& p) { return p.IsFreePaintUnlockShown(); }, R"("isFreePaintUnlockShown":true)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the store and the instance are replaced for each row. Otherwise fields changed by
        // earlier rows would still differ from the defaults and the count below would go past 1.
        Prefs::install(nullptr);
        Progress::ResetInstance();
        c.set(P());
        EXPECT_NE(Stored().find(c.fragment), std::string::npos) << Stored();
        // The check runs on the reloaded object, so a setter that only changed memory would fail
        // here.
        EXPECT_TRUE(c.check(Reload())) << "the value survives a new run";
        // Nothing else moved: exactly one field differs from the defaults.
        const auto stored = nlohmann::json::parse(Stored());
        const auto defaults = nlohmann::json::parse(kDefaults);
        // Walks the default keys and counts the values that changed. In the Currency row only
        // currency differs, 1234 against 0, which gives 1. A setter that wrote into a neighbour's
        // field as well would give 2. A key absent from the stored record makes at() throw, which
        // fails the test too.
        int differing = 0;
        for (const auto& [key, value] : defaults.items()) differing += stored.at(key) != value ? 1 : 0;
        EXPECT_EQ(differing, 1);
    }
}

// The haircut setter changes memory only, so the value reaches storage when some other setter
// saves the record.
TEST_F(ProgressStore, CurrentHaircutStoresWithoutSaving) {
    // Saves once first, so that there is a record to compare with and to reload from.
    P().SetCurrency(5);
    const std::string before = Stored();
    P().SetCURRENT_HAIRCUT(HairCut::VC);
    EXPECT_EQ(P().CURRENT_HAIRCUT(), HairCut::VC);
    EXPECT_EQ(Stored(), before) << "no write of its own";
    // The record was written before VC was set and still holds vip_hairCut 0, which reads back as
    // SC.
    EXPECT_EQ(Reload().CURRENT_HAIRCUT(), HairCut::SC) << "a run ending now keeps the old cut";

    // UC is stored as 1. SetCurrency writes the whole record, not just its own field, and so
    // carries the haircut with it.
    P().SetCURRENT_HAIRCUT(HairCut::UC);
    P().SetCurrency(6);
    EXPECT_NE(Stored().find(R"("vip_hairCut":1)"), std::string::npos) << "rides along with the next save";
}

// UnlockedHandGlove() hands out the list itself, so push_back changes the live data but cannot
// trigger a save. Code that edits or replaces a list must be followed by a saving setter, or the
// change is lost when the run ends.
TEST_F(ProgressStore, UnlockedListsAreLiveAndReachStorageWithTheNextSave) {
    P().UnlockedHandGlove().push_back(4);
    P().UnlockedHandGlove().push_back(6);
    EXPECT_FALSE(Prefs::store().hasKey("progress"));
    P().SetSelectedGlove(4);
    EXPECT_NE(Stored().find(R"("unlocked_handGlove":[4,6])"), std::string::npos) << Stored();

    P().SetUnlockedApron({2, 3});
    EXPECT_EQ(P().UnlockedApron(), (std::vector<int>{2, 3}));
    EXPECT_NE(Stored().find(R"("unlocked_apron":[])"), std::string::npos) << "replacing does not save";
    // Without this save the reload below would bring back the empty apron list.
    P().SetApronLevel(3);
    EXPECT_EQ(Reload().UnlockedApron(), (std::vector<int>{2, 3}));
    EXPECT_EQ(P().UnlockedHandGlove(), (std::vector<int>{4, 6}));
}

// Owed coins sit under their own key, outside the JSON, so the record's text stays the same while
// coins are owed. Paying adds the full amount to the currency and lowers the debt no further than
// 0: 10 + 50 = 60 with 80 - 50 = 30 owed, then 60 + 50 = 110 with 30 - 50 held at 0.
TEST_F(ProgressStore, OwedScoreCoinsLiveBesideTheRecordAndArePaidOnce) {
    Progress& p = P();
    EXPECT_EQ(p.ScoreCoinsOwed(), 0) << "a save from before the key owes nothing";
    p.SetCurrency(10);
    const std::string record = Stored();
    p.OweScoreCoins(80);
    p.OweScoreCoins(-5); // nothing is owed below nothing
    EXPECT_EQ(Stored(), record) << "the record keeps its shape";
    EXPECT_EQ(Prefs::store().getInt(std::string(Progress::kScoreCoinsOwedKey)), 80);
    p.PayScoreCoins(50);
    EXPECT_EQ(p.Currency(), 60);
    EXPECT_EQ(p.ScoreCoinsOwed(), 30);
    p.PayScoreCoins(50); // more than owed: the screen's coins are paid whatever the count says
    EXPECT_EQ(p.Currency(), 110);
    EXPECT_EQ(p.ScoreCoinsOwed(), 0);
    // Written straight to the store, past OweScoreCoins, to show that a negative count reads as
    // nothing owed.
    Prefs::store().setInt(std::string(Progress::kScoreCoinsOwedKey), -7); // damaged
    EXPECT_EQ(p.ScoreCoinsOwed(), 0);
    // The damaged -7 has to count as 0 here: added as it stands, it would leave the total at max -
    // 7 + 5, short of the expected maximum. The extra 5 would overflow an int, so the sum is
    // capped instead.
    p.OweScoreCoins(std::numeric_limits<int>::max());
    p.OweScoreCoins(5);
    EXPECT_EQ(p.ScoreCoinsOwed(), std::numeric_limits<int>::max()) << "saturates";
}

TEST_F(ProgressStore, CanAffordCountsEqualAsAffordable) {
    P().SetCurrency(300);
    EXPECT_TRUE(P().CanAfford(300));
    EXPECT_TRUE(P().CanAfford(299));
    EXPECT_FALSE(P().CanAfford(301));
}

// --- Events ---

class ProgressEvents : public ProgressFixture {
protected:
    // Names of the handlers in the order they ran. Tests clear it between steps so that each
    // comparison covers one setter call.
    std::vector<std::string> fired;
    Subscriptions subs;

    // Records the plain name only if the store already matches the live data. An event raised too
    // early adds "level (before save)" instead, so comparing against plain names checks the save
    // order as well.
    void Listen(Event<>& event, std::string name) {
        subs.add(event.add([this, name] {
            // Handlers run after the save: the store already holds the new record.
            fired.push_back(name + (Stored() == P().Data().ToJson() ? "" : " (before save)"));
        }));
    }
    void TearDown() override {
        // The handlers capture this fixture and append to fired, so they are dropped before the
        // base class tears anything down.
        subs.clear();
        ProgressFixture::TearDown();
    }
};

// Several levels share one day. Going from 3 to 4 enters a new day and raises both events, 4 to 5
// stays within it and raises only the level event, and 5 to 1 leaves it again.
TEST_F(ProgressEvents, LevelChangesRaiseLevelThenMilestoneOnlyWhenTheDayChanges) {
    // Set before subscribing, so the starting level adds nothing to fired.
    P().SetCurrentLevel(3);
    Listen(P().OnCurrentLevelChanged, "level");
    Listen(P().OnCurrentMilestoneChanged, "milestone");

    P().SetCurrentLevel(4);
    EXPECT_EQ(fired, (std::vector<std::string>{"level", "milestone"}));

    fired.clear();
    P().SetCurrentLevel(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"level"}));

    fired.clear();
    // With the key gone, finding it again afterwards proves that setting an unchanged level still
    // writes.
    Prefs::store().deleteKey("progress");
    P().SetCurrentLevel(5);
    EXPECT_EQ(fired, (std::vector<std::string>{"level"})) << "the same value still raises";
    EXPECT_TRUE(Prefs::store().hasKey("progress")) << "and still saves";

    fired.clear();
    P().SetCurrentLevel(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"level", "milestone"})) << "going back a day counts too";
}

// All seven events are listened to at once, so a setter that raised a second one would show up as
// an extra entry. Currency 0, wall level 1 and haptics on are the default values and cover the
// unchanged case. Interior, wall and floor share one salon event.
TEST_F(ProgressEvents, EachNotifyingSetterRaisesItsOwnEventAfterSavingEvenForTheSameValue) {
    Listen(P().OnCurrencyChanged, "currency");
    Listen(P().OnSalonUpgraded, "salon");
    Listen(P().OnHapticsChanged, "haptics");
    Listen(P().OnSoundChanged, "sound");
    Listen(P().OnSFXChanged, "sfx");
    Listen(P().OnCurrentLevelChanged, "level");
    Listen(P().OnCurrentMilestoneChanged, "milestone");

    const struct {
        std::function<void(Progress&)> set;
        const char* expected;
    } cases[] = {
        {[](Progress& p) { p.SetCurrency(0); }, "currency"},
        {[](Progress& p) { p.SetInteriorLevel(2); }, "salon"},
        {[](Progress& p) { p.SetWallLevel(1); }, "salon"},
        {[](Progress& p) { p.SetFloorLevel(3); }, "salon"},
        {[](Progress& p) { p.SetHapticsStatus(true); }, "haptics"},
        {[](Progress& p) { p.SetSoundStatus(false); }, "sound"},
        {[](Progress& p) { p.SetSFXStatus(false); }, "sfx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        fired.clear();
        c.set(P());
        EXPECT_EQ(fired, (std::vector<std::string>{c.expected}));
    }

    // Setters without an event stay quiet.
    fired.clear();
    P().SetPropsNo(3);
    P().SetGloveLevel(2);
    P().SetCurrentVipLevel(1);
    P().SetIS_VIP_LEVEL(true);
    EXPECT_TRUE(fired.empty());
}

// The analytics kit as the breadcrumb sees it: records what the record held at that moment.
class PeekingAnalytics : public RecordingServices {
public:
    using RecordingServices::RecordingServices;
    std::vector<int> vipLevelSeen;
    // Reads the level before passing the text on, so the normal transcript entry is still made.
    void AddBreadcrumb(const std::string& text) override {
        vipLevelSeen.push_back(Progress::Instance().CurrentVipLevel());
        RecordingServices::AddBreadcrumb(text);
    }
};

// The breadcrumb names the new level while Progress still holds the old one. Swapping the two
// steps in the setter would change what is seen from 7 to 8.
TEST_F(ProgressEvents, VipLevelSendsItsBreadcrumbBeforeStoring) {
    P().SetCurrentVipLevel(7);
    EXPECT_TRUE(Services::transcript().contains("Progress:: CurrentVipLevel: set value currentVipLevel = 7"));
    EXPECT_EQ(Services::transcript().count("AddBreadcrumb"), 1u);

    PeekingAnalytics peek(Services::transcript());
    // Only the middle service is replaced. The other two stay with the usual recorder.
    Services::install(&Services::recorder(), &peek, &Services::recorder());
    P().SetCurrentVipLevel(8);
    EXPECT_EQ(peek.vipLevelSeen, (std::vector<int>{7}));
    EXPECT_EQ(P().CurrentVipLevel(), 8);

    // No other property reports anything.
    const auto before = Services::transcript().lines().size();
    P().SetCurrency(1);
    P().SetCurrentLevel(2);
    P().SetIS_VIP_LEVEL(true);
    EXPECT_EQ(Services::transcript().lines().size(), before);
    // peek is a local installed by address, so the services are reset before it goes out of scope.
    Services::reset();
}

} // namespace
} // namespace tressel
