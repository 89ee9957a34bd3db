/*
 * Checks the screens that present a new item or tool, and how the celebration and free-painting
 * screens end. Each test reaches its phase through the shared fixture, then compares pictures,
 * texts, logged events and the player's record with what the finished level unlocks. A tool is
 * given only when its advertisement is watched; skipping leaves the record as it was. Pictures sit
 * in different places for different kinds, so the tests look up the holder first and the sprite
 * second.
 */
#include "RewardScreensFixture.h"
#include "localization/LocalisationManager.h"
#include "localization/LocalizationManager.h"
#include "platform/Haptics.h"
#include "rewards/CelebrationUi.h"
#include "rewards/FreePaintingUnlock.h"
#include "rewards/ItemUnlockUi.h"
#include "rewards/ToolsUnlockUi.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tressel {
namespace {

using testing::RewardScreens;

// Gives null for a missing object, for one without an image and for an image without a sprite, so
// a null result does not tell these apart.
const Sprite* spriteOf(const GameObject* o) {
    const Image* img = o ? o->getComponent<Image>() : nullptr;
    return img ? img->sprite : nullptr;
}

TEST(ItemUnlockUi, StylesReadTheOlderTableAndColoursTheNewLocalization) {
    struct Case {
        int finished;
        bool style;
        const char* picture;
        const char* nameKey;
    };
    for (const Case& c : {Case{2, true, "Ombre", "ombre"}, Case{3, false, "Sky_Blue", "sky_blue"}}) {
        SCOPED_TRACE(c.picture);
        RewardScreens f(c.finished);
        ASSERT_TRUE(f.reach(RewardPhase::ItemUnlock));
        auto* ui = f.ui<ItemUnlockUi>();
        EXPECT_EQ(RewardScreens::shown(ui->img_hairStyle), c.style);
        EXPECT_EQ(RewardScreens::shown(ui->img_hairColor), !c.style);
        // A style's picture is in a child named img, while a colour's is on the holder itself.
        const Sprite* s = spriteOf(c.style ? ui->img_hairStyle->find("img") : ui->img_hairColor);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, c.picture);
        // The headline of a style comes from the older table and that of a colour from the newer
        // one, and their keys are written differently: underscores in one, spaces in the other.
        const std::string headline = c.style ? LocalisationManager::mInstance->GetLocalizedValue("new_style_unlocked")
                                             : *LocalizationManager::Instance->GetLocalizedValue("new color unlocked");
        EXPECT_EQ(ui->txt_msg->text, headline);
        // Guards the comparison above: if the key were absent, screen and test would both receive
        // the same fallback text and still agree.
        EXPECT_NE(headline, c.style ? "Localized text not found" : "new color unlocked");
        // The item's name comes from the newer localization for both kinds, even where the
        // headline does not.
        EXPECT_EQ(ui->txt_unlockedItem->text, *LocalizationManager::Instance->GetLocalizedValue(c.nameKey));
        EXPECT_EQ(Haptics::count(HapticImpact::Heavy), 1u);
    }
}

TEST(ToolsUnlockUi, PresentsEachKindInItsPlaceWithItsEligibility) {
    struct Case {
        int finished;
        int unlockType;
        const char* picture;
        bool inApronsOwnImage; // the sprinkler's picture is the apron holder's own image
        bool gloveHolder;
        const char* eligible;
    };
    // In every row the logged itemIndex is unlockType * 100 + 4: an apron has type 2 and gives
    // 204, a glove 104 and a sprinkler 304.
    for (const Case& c : {
             Case{1, 2, "ApronD", false, false, R"("itemIndex":204,"type":"apron","unlockType":"RV")"},
             Case{6, 1, "GloveD", false, true, R"("itemIndex":104,"type":"gloves","unlockType":"RV")"},
             Case{10, 3, "SprinklerD", true, false, R"("itemIndex":304,"type":"tap","unlockType":"RV")"},
         }) {
        SCOPED_TRACE(c.picture);
        RewardScreens f(c.finished);
        ASSERT_TRUE(f.reach(RewardPhase::ToolsUnlock));
        auto* ui = f.ui<ToolsUnlockUi>();
        EXPECT_EQ(ui->unlockType, c.unlockType);
        EXPECT_EQ(RewardScreens::shown(ui->img_gloves), c.gloveHolder);
        // Sprinklers have no holder of their own and are shown in the apron's, so that holder is
        // visible for every kind but gloves.
        EXPECT_EQ(RewardScreens::shown(ui->img_apron), !c.gloveHolder);
        const GameObject* holder = c.gloveHolder ? ui->img_gloves->find("img")
                                   : c.inApronsOwnImage ? ui->img_apron
                                                        : ui->img_apron->find("img");
        ASSERT_NE(spriteOf(holder), nullptr);
        EXPECT_EQ(spriteOf(holder)->name, c.picture);
        if (c.inApronsOwnImage) {
            EXPECT_EQ(spriteOf(ui->img_apron->find("img")), nullptr) << "not into the child";
        }
        const auto eligible = RewardScreens::events("itemEligible");
        // One showing logs one eligibility event; a second would count the same offer twice.
        ASSERT_EQ(eligible.size(), 1u);
        EXPECT_NE(eligible[0].find(c.eligible), std::string::npos) << eligible[0];
    }
}

TEST(ToolsUnlockUi, WatchingGivesTheToolAtOnceAndSkippingLeavesIt) {
    struct Case {
        const char* what;
        int finished;
        bool watch;
        bool ready;
    };
    for (const Case& c : {
             Case{"apron watched", 1, true, true},
             Case{"apron skipped", 1, false, true},
             Case{"glove watched", 6, true, true},
             Case{"sprinkler watched", 10, true, true},
             Case{"sprinkler skipped without an advertisement", 10, false, false},
         }) {
        SCOPED_TRACE(c.what);
        RewardScreens f(c.finished, false, {}, c.ready);
        ASSERT_TRUE(f.reach(RewardPhase::ToolsUnlock));
        auto* ui = f.ui<ToolsUnlockUi>();
        EXPECT_EQ(RewardScreens::usable(ui->btn_watchAd), c.ready);
        EXPECT_FALSE(RewardScreens::shown(ui->btn_skip));
        // Just past the two-second wait after which the skip control appears; the watch control is
        // there from the start.
        f.seconds(2.05);
        EXPECT_TRUE(RewardScreens::usable(ui->btn_skip)) << "two seconds after showing";
        const Progress& p = Progress::Instance();
        // Kept before the press, since the press ends the phase and the checks below still need to
        // know which tool was offered.
        const int index = ui->currentToolIndex;
        ASSERT_TRUE(RewardScreens::press(c.watch ? ui->btn_watchAd : ui->btn_skip));
        // No time is run after the press: watching or skipping ends this phase at once, unlike the
        // scoring screen with its coin flight.
        EXPECT_FALSE(f.showing(RewardPhase::ToolsUnlock));
        const std::vector<int>& owned = ui->unlockType == 1   ? p.UnlockedHandGlove()
                                        : ui->unlockType == 2 ? p.UnlockedApron()
                                                              : p.UnlockedSprinkler();
        const int selected = ui->unlockType == 1 ? p.SelectedGlove() : ui->unlockType == 2 ? p.SelectedApron() : p.SelectedSprinkler();
        const int level = ui->unlockType == 1 ? p.GloveLevel() : ui->unlockType == 2 ? p.ApronLevel() : p.SprinklerLevel();
        EXPECT_EQ(std::count(owned.begin(), owned.end(), index), c.watch ? 1 : 0);
        // Skipping leaves the starting values, selection 1 and level 1. Watching selects the new
        // tool and raises that kind's level to 2.
        EXPECT_EQ(selected, c.watch ? index : 1);
        EXPECT_EQ(level, c.watch ? 2 : 1);
        if (c.watch) {
            // What the player now has is in the stored record, not only in memory.
            const auto stored = nlohmann::json::parse(f.runner.store().getString("progress"), nullptr, false);
            const char* list = ui->unlockType == 1 ? "unlocked_handGlove" : ui->unlockType == 2 ? "unlocked_apron" : "unlocked_sprinkler";
            // The whole stored list is compared, so the new index must be there once and be the
            // only entry.
            EXPECT_EQ(stored.value(list, nlohmann::json::array()), nlohmann::json::array({index}));
            EXPECT_EQ(RewardScreens::events("rvWatched").size(), 1u);
        }
    }
}

TEST(RewardScreens, CelebrationNextAndFreePaintingClaimEndTheirPhase) {
    // Level 7 unlocks nothing and ends no day, so celebration is followed by scoring alone.
    RewardScreens f(7);
    f.start();
    f.playAllPhases();
    ASSERT_TRUE(f.showing(RewardPhase::Celebration));
    ASSERT_TRUE(RewardScreens::press(f.ui<CelebrationUi>()->btn_next));
    EXPECT_TRUE(f.showing(RewardPhase::Scoring));
    // The free-painting screen is never shown by its phase, but claiming still records it.
    auto* freePaint = f.ui<FreePaintingUnlock>();
    EXPECT_FALSE(RewardScreens::shown(freePaint->gameObject()));
    // Called directly, since the screen is hidden and a press on its control would be refused.
    freePaint->Claim();
    EXPECT_TRUE(Progress::Instance().IsFreePaintUnlockShown());
}

} // namespace
} // namespace tressel
