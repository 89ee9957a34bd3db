/*
 * Drives the collection screen and the unlock list popup through taps and the back key, then
 * checks which objects are active and which state the game flow is in. Most tests build the full
 * set of screens with MetaScreens, enter a state and run a few frames after each input so that it
 * is handled. The list text is also checked alone, through the static ListText.
 */
#include "MetaScreensFixture.h"
#include "meta/CollectionUi.h"
#include "meta/ItemsPopupUi.h"
#include "platform/Resources.h"
#include "shared/ConfirmationUi.h"
#include "shared/PopupManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace tressel {
namespace {

using testing::MetaScreens;

TEST(Collection, EveryCutAndColourHasItsIconEntry) {
    MetaScreens f;
    auto* ui = f.find<CollectionUi>();
    const auto& cuts = ui->content_hairStyle->children();
    const auto& colours = ui->content_hairColor->children();
    // Asserted because fixed positions are indexed below: entry 3 of 6 cuts and entry 21, the last
    // of 22 colours.
    ASSERT_EQ(cuts.size(), 6u);
    ASSERT_EQ(colours.size(), 22u);
    EXPECT_EQ(cuts[3]->getComponent<Image>()->sprite, Resources::load<Sprite>("Prefab/HairStyles/ShapeD"));
    // Needed beside the comparison above, which would also hold if both the image and the loaded
    // sprite were null.
    EXPECT_NE(cuts[3]->getComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(colours[21]->find("img")->getComponent<Image>()->sprite,
              Resources::load<Sprite>("Prefab/HairColors/" + std::string(EnumName(static_cast<HairColor>(21)))));
}

TEST(Collection, EachTabShowsItsPanelHighlightAndProgressAndOnlySnapsItsBackdrop) {
    MetaScreens f;
    f.enter(GameState::Collection);
    auto* ui = f.find<CollectionUi>();
    struct Case {
        const char* tab;
        int index;
    };
    // The first tab comes last, after the other two have been opened, so its case cannot pass
    // merely because nothing was tapped.
    for (const Case& c : {Case{"snapsTab", 2}, Case{"hairColorTab", 1}, Case{"hairStyleTab", 0}}) {
        SCOPED_TRACE(c.tab);
        Ui::queueTap(f.runner.input(), *ui->gameObject()->find(c.tab)->getComponent<Button>());
        f.runner.run(3);
        // The three arrays share one order, cut, colour, snaps, which is what index in the cases
        // refers to.
        const std::array<GameObject*, 3> panels{ui->panel_hairStyle, ui->panel_hairColor, ui->panel_snaps};
        const std::array<GameObject*, 3> highlights{ui->hairStyleTab_active, ui->hairColorTab_active, ui->snapTab_active};
        const std::array<GameObject*, 3> progress{ui->progress_hairStyle, ui->progress_hairColor, ui->progress_snap};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(panels[static_cast<std::size_t>(i)]->activeSelf(), i == c.index);
            EXPECT_EQ(highlights[static_cast<std::size_t>(i)]->activeSelf(), i == c.index);
            EXPECT_EQ(progress[static_cast<std::size_t>(i)]->activeSelf(), i == c.index);
        }
        // The backdrop belongs to the snaps tab alone, so it must go away again when either of the
        // other tabs is opened.
        EXPECT_EQ(ui->backgrnd_snaps->activeSelf(), c.index == 2);
    }
}

TEST(Collection, BackGoesThroughAnInterstitialAndTheBackKeyStraightToTheHub) {
    MetaScreens f;
    f.enter(GameState::Collection);
    auto* ui = f.find<CollectionUi>();
    EXPECT_TRUE(MetaScreens::shown(ui));
    Ui::queueTap(f.runner.input(), *ui->gameObject()->find("btn_back")->getComponent<Button>());
    f.runner.run(3);
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    EXPECT_FALSE(MetaScreens::shown(ui));
    EXPECT_EQ(Services::transcript().count("ShowInterstitial"), 1u);
    f.enter(GameState::Collection);
    f.runner.input().tapKey(Key::Escape);
    f.runner.run(3);
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    // The count runs over the whole test, so a value still at one means that the second return, by
    // key, showed no interstitial.
    EXPECT_EQ(Services::transcript().count("ShowInterstitial"), 1u);
}

TEST(ItemsPopup, ListsEveryUnlockWithItsDayAndAQuestionMarkForAnEntryThatIsNeither) {
    // The number beside each item is a level, which the list turns into a day: level 3 still
    // belongs to day 1, level 4 opens day 2, level 16 falls on day 5 and level 39 on day 9.
    const Config::ItemUnlock entries[] = {
        {Item(HairStyle::Ombre), 3},
        {Item(HairColor::Dark_Red), 4},
        {Item(), 16},
        {Item(HairColor::Icy_Silver), 39},
    };
    EXPECT_EQ(ItemsPopupUi::ListText(entries), "Ombre on Day 1\nDark_Red on Day 2\n? on Day 5\nIcy_Silver on Day 9\n");
    // No entries give an empty string, without a heading or a line break.
    EXPECT_EQ(ItemsPopupUi::ListText({}), "");
}

TEST(ItemsPopup, ShownByItsStateAndTakenDownWhenTheBackKeyReturnsToTheHub) {
    MetaScreens f;
    auto* popup = f.find<ItemsPopupUi>();
    ASSERT_NE(PopupManager::Instance, nullptr);
    f.enter(GameState::Items);
    EXPECT_TRUE(MetaScreens::shown(popup));
    EXPECT_EQ(PopupManager::Instance->TopPopup(), popup);
    const std::string text = popup->mText->text;
    // rfind with position 0 can match only at the start, so this tests how the list begins.
    EXPECT_EQ(text.rfind("Global on Day 1\nPink on Day 1\n", 0), 0u) << text;
    EXPECT_NE(text.find("Sky_Blue on Day 2\n"), std::string::npos);
    // Each entry ends with a line break, so the count equals the number of entries listed.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);

    f.runner.input().tapKey(Key::Escape);
    f.runner.run(3);
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    // Leaving the state must also empty the popup stack and switch off its holder, not just hide
    // the popup.
    EXPECT_EQ(PopupManager::Instance->StackSize(), 0u);
    EXPECT_FALSE(MetaScreens::shown(popup));
    EXPECT_FALSE(PopupManager::Instance->mHolder->activeSelf());
    EXPECT_TRUE(f.find<ConfirmationUi>()->IsIdle()) << "the key did not reach the hub's quit question";
}

} // namespace
} // namespace tressel
