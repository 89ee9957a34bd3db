/*
 * Checks which award and which widget template the manager picks for given start-up names, a
 * stored award number and the player's progress, and what it keeps in Prefs about a promised skin.
 * Most tests go through the fixture's build(), which makes the first event at once, so the store
 * and Progress have to be filled before it is called. A restart is played by destroying the scene,
 * calling ShortTimedEventsManager::ResetShared() and building again, while Prefs and Progress stay
 * as they were.
 */
#include "TimedEventFixture.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <vector>

namespace tressel {
namespace {

using ManagerTest = TimedEventFixture;

// Lies apart from the award numbers the cases store, the damaged -7 included, so it can stand for
// a key that was never written.
constexpr int kNoKey = -1000;

// The template expected of the manager. Present covers the Surprise_Box cases, where the template
// does not tell which reward is inside.
enum class Flow { Coins, Upgrades, Skin, Present };

struct AwardCase {
    const char* name;
    const char* awardType;
    const char* display;
    int storedAwardNumber; // kNoKey: none stored
    bool salonComplete;
    bool apronsAllOwned;
    Flow flow;
    // 0 is a skin, 1 coins, 2 free upgrades. It is kept apart from the flow because Present is
    // expected with 1 in one case and with 2 in another.
    int rewardType;
    int amount; // coinsAmount fed to the widget (coins or free upgrades); -1: not checked
};

class ManagerAwards : public ManagerTest, public ::testing::WithParamInterface<AwardCase> {};

// The stored number is a zero-based place in the list: 4 in the coin list gives 300, and 5 is past
// its end and gives 400. A refused upgrade also ends at 400. A skin with no apron left falls back
// to the coin list at the same number instead, so Skins_Only at 0 expects 100 and Mixed_Awards at
// 2 expects 200.
TEST_P(ManagerAwards, ChoosesTheAwardByNumberSalonAndSkinsLeft) {
    const AwardCase& c = GetParam();
    // Has to come before build(), which already chooses the award from this number.
    if (c.storedAwardNumber != kNoKey) Prefs::store().setInt(ShortTimedEventsManager::kAwardNumber, c.storedAwardNumber);
    Progress& p = Progress::Instance();
    // These three levels make up the finished salon, in which free upgrades are no longer offered
    // and coins take their place.
    if (c.salonComplete) {
        p.SetInteriorLevel(6);
        p.SetWallLevel(5);
        p.SetFloorLevel(5);
    }
    if (c.apronsAllOwned) p.SetUnlockedApron({1, 2, 3, 4, 5, 6, 7});
    LogCapture quiet;
    build(c.awardType, c.display);
    ASSERT_TRUE(manager->started());
    ShortTimedEvent* w = widget();
    // Fatal, because the checks below read through the pointer.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(liveWidgets(), 1) << "exactly one widget from the whole creation";
    // The templates are compared by address. That works because build() points the manager at this
    // same config object.
    const Template* expected = c.flow == Flow::Coins      ? config.coinFlow
                               : c.flow == Flow::Upgrades ? config.upgradesFlow
                               : c.flow == Flow::Skin     ? config.skinFlow
                                                          : config.presentFlow;
    EXPECT_EQ(manager->chosen_STE, expected);
    EXPECT_EQ(w->awardType, c.rewardType);
    EXPECT_EQ(w->isPresentFlow, c.flow == Flow::Present);
    if (c.amount >= 0) {
        EXPECT_EQ(w->coinsAmount, c.amount);
    }
    // A skin is drawn at random, so the case cannot name its id. Id 1 is never an acceptable
    // offer, although the case itself does not unlock it.
    if (c.rewardType == 0) {
        EXPECT_GE(w->currentSkinAwardId, 2);
        EXPECT_FALSE(w->currentSkinAward.empty());
        EXPECT_NE(manager->skinAwardSprite, nullptr) << "the icon of the promised skin";
    }
}

// The shipped lists: coins 100 150 200 250 300; free upgrades 1 2 1 2; skins Apron Glove Shower
// Apron; mixed Coins 150, Upgrade 1, Apron, Coins 200, Glove, Upgrade 2, Shower.
INSTANTIATE_TEST_SUITE_P(
    Cases, ManagerAwards,
    ::testing::Values(
        AwardCase{"ShippedFirst", "Coins_Only", "Visible_Award", kNoKey, false, false, Flow::Coins, 1, 100},
        AwardCase{"ShippedLastOfList", "Coins_Only", "Visible_Award", 4, false, false, Flow::Coins, 1, 300},
        AwardCase{"ShippedPastTheList", "Coins_Only", "Visible_Award", 5, false, false, Flow::Coins, 1, 400},
        AwardCase{"DamagedNegativeStored", "Coins_Only", "Visible_Award", -7, false, false, Flow::Coins, 1, 400},
        AwardCase{"UpgradesSalonOpen", "Upgrades", "Visible_Award", 1, false, false, Flow::Upgrades, 2, 2},
        AwardCase{"UpgradesSalonComplete", "Upgrades", "Visible_Award", 1, true, false, Flow::Coins, 1, 400},
        AwardCase{"UpgradesPastTheList", "Upgrades", "Visible_Award", 4, false, false, Flow::Coins, 1, 400},
        AwardCase{"SkinLeft", "Skins_Only", "Visible_Award", 0, false, false, Flow::Skin, 0, -1},
        AwardCase{"NoApronLeft", "Skins_Only", "Visible_Award", 0, false, true, Flow::Coins, 1, 100},
        AwardCase{"SkinsPastTheList", "Skins_Only", "Visible_Award", 4, false, false, Flow::Coins, 1, 400},
        AwardCase{"MixedCoins", "Mixed_Awards", "Visible_Award", 0, false, false, Flow::Coins, 1, 150},
        AwardCase{"MixedUpgrade", "Mixed_Awards", "Visible_Award", 1, false, false, Flow::Upgrades, 2, 1},
        AwardCase{"MixedUpgradeSalonComplete", "Mixed_Awards", "Visible_Award", 1, true, false, Flow::Coins, 1, 400},
        AwardCase{"MixedApron", "Mixed_Awards", "Visible_Award", 2, false, false, Flow::Skin, 0, -1},
        AwardCase{"MixedNoApronLeft", "Mixed_Awards", "Visible_Award", 2, false, true, Flow::Coins, 1, 200},
        AwardCase{"MixedPastTheList", "Mixed_Awards", "Visible_Award", 7, false, false, Flow::Coins, 1, 400},
        AwardCase{"SurpriseCoins", "Coins_Only", "Surprise_Box", 1, false, false, Flow::Present, 1, 150},
        AwardCase{"SurpriseUpgrade", "Upgrades", "Surprise_Box", 0, false, false, Flow::Present, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Names must match in full: "Coins" and "Visible" are only beginnings of known names. The first
// two pairs spoil one name each, so a single unknown name is enough to keep the manager from
// starting.
TEST_F(ManagerTest, UnknownStartUpNamesMakeNoEventEver) {
    for (const auto& [award, display] : std::vector<std::pair<std::string, std::string>>{
             {"Coins", "Visible_Award"}, {"Coins_Only", "Visible"}, {"", ""}}) {
        SCOPED_TRACE(award + "/" + display);
        Engine e;
        registerTimedEventTemplates();
        ShortTimedEventsManager* m = nullptr;
        {
            // The names are set while the scope is still open, as build() does, and started() is
            // read only after it has closed.
            Engine::BuildScope scope(e);
            GameObject* canvas = e.createObject("Canvas");
            m = buildTimedEvent(e, canvas, e.createObject("CoinsHeader", canvas));
            m->awardTypeName = award;
            m->displayTypeName = display;
        }
        EXPECT_FALSE(m->started());
    }
}

TEST_F(ManagerTest, APromisedSkinIsOfferedAgainAfterARestartWithoutANewDraw) {
    build("Skins_Only");
    // The id and the type are copied out because the widget they come from is destroyed in the
    // loop. The icon is compared by address, so each build has to end up with the same Sprite
    // object.
    const int id = widget()->currentSkinAwardId;
    const std::string type = widget()->currentSkinAward;
    const Sprite* icon = manager->skinAwardSprite;
    ASSERT_EQ(Prefs::store().getInt(ShortTimedEventsManager::kCurrentSkinAwardId), id);
    // One matching id could be luck in a new draw; four other seeds in a row make that unlikely.
    for (std::uint64_t seed : {2u, 3u, 4u, 5u}) {
        // Another start: a new scene and another random state, on the same store.
        Random::seed(seed);
        engine.destroy(manager->gameObject()->parent());
        engine.flushDestroyed();
        // Only the manager's shared state is cleared. The fixture's resetShared() would also
        // reinstall Prefs, where the promise is kept, and set the seed back to 1.
        ShortTimedEventsManager::ResetShared();
        build("Skins_Only");
        EXPECT_EQ(widget()->currentSkinAwardId, id);
        EXPECT_EQ(widget()->currentSkinAward, type);
        EXPECT_EQ(manager->skinAwardSprite, icon);
    }
}

TEST_F(ManagerTest, APromisedSkinOwnedMeanwhileIsNotOfferedAgain) {
    build("Skins_Only");
    const int promised = widget()->currentSkinAwardId;
    // The next step unlocks an apron by this id, which would mean nothing if another type had been
    // promised.
    ASSERT_EQ(widget()->currentSkinAward, "Apron");
    // Bought in the tools shop before the event was collected; then another start.
    Progress::Instance().SetUnlockedApron({1, promised});
    engine.destroy(manager->gameObject()->parent());
    engine.flushDestroyed();
    ShortTimedEventsManager::ResetShared();
    build("Skins_Only");
    // Aprons 1 and the promised one are owned, which leaves five of the seven, so a skin is still
    // due and not coins.
    EXPECT_EQ(widget()->awardType, 0) << "another apron is left to offer";
    EXPECT_NE(widget()->currentSkinAwardId, promised);
    EXPECT_NE(widget()->currentSkinAwardId, 1);
    EXPECT_EQ(Prefs::store().getInt(ShortTimedEventsManager::kCurrentSkinAwardId), widget()->currentSkinAwardId)
        << "the new promise is the one kept";
}

TEST_F(ManagerTest, NoSkinLeftLeavesNoPromiseBehind) {
    Progress::Instance().SetUnlockedApron({1, 2, 3, 4, 5, 6, 7});
    build("Skins_Only");
    EXPECT_EQ(widget()->awardType, 1);
    EXPECT_EQ(ShortTimedEventsManager::awardType, AwardType::CoinsOnly) << "coins until the next start";
    // Presence is checked and not the value, so a key left behind holding 0 or an empty text fails
    // as well.
    for (const char* key : {ShortTimedEventsManager::kCurrentSkinAwardId, ShortTimedEventsManager::kCurrentSkinAward,
                            ShortTimedEventsManager::kCurrentSkinAwardType})
        EXPECT_FALSE(Prefs::store().hasKey(key)) << key << ": an owned skin would be promised again at the next start";
}

TEST_F(ManagerTest, SkinDrawsOnlyWhatIsNotOwned) {
    // Every apron but 5 owned: whatever the draw order, 5 is the one offered.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Random::seed(seed);
        // The default Coins_Only start promises no skin by itself; the draw under test is the
        // direct call below.
        build();
        EXPECT_TRUE(manager->SetCurrentSkin({1, 2, 3, 4, 6, 7}, "Apron"));
        EXPECT_EQ(manager->currentSkinAwardId, 5);
        // The icons are lettered from A for 1, so apron 5 is ApronE.
        EXPECT_EQ(manager->skinAwardSprite, Resources::load<Sprite>("Prefab/Tools/ApronIcons/ApronE"));
        // The owned list is empty here, so the refusal can only come from the type and not from
        // everything being owned.
        EXPECT_FALSE(manager->SetCurrentSkin({}, "Hat")) << "an unknown type has no skins";
        // The engine serves all eight rounds and build() overwrites the manager pointer, so the
        // old scene has to go while it can still be reached.
        engine.destroy(manager->gameObject()->parent());
        engine.flushDestroyed();
    }
}

// IndexToLetter is static and needs no scene, hence a plain TEST without the fixture.
TEST(ShortTimedEventsManagerLetters, IndexToLetter) {
    LogCapture logs;
    // 1 and 26 are the ends of the valid range, 0 and 27 the first values outside it. Those
    // outside give an empty text and a logged message, with separate wording for too low and too
    // high.
    const std::vector<std::pair<int, std::string>> cases{{1, "A"}, {3, "C"}, {7, "G"}, {26, "Z"}, {0, ""}, {-4, ""}, {27, ""}};
    for (const auto& [index, letter] : cases) EXPECT_EQ(ShortTimedEventsManager::IndexToLetter(index), letter) << index;
    EXPECT_TRUE(logs.contains("index must be a positive number"));
    EXPECT_TRUE(logs.contains("index must be lower then the alphabet count"));
}

} // namespace
} // namespace tressel
