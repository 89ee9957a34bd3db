/*
 * Checks what the hub shows for a given progress: day, level within the day, progress marks, next
 * unlock, VIP bonus and coins. LevelFixture builds the game at a level, with an optional callback
 * to adjust Progress, and read then copies the visible values into a plain struct for comparison.
 * Later changes go through Progress::Instance() and must reach the screen without another call
 * from the test.
 */
#include "LevelFixture.h"
#include "meta/HeaderUi.h"
#include "meta/HubUi.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::LevelFixture;

struct HubScreen {
    std::string day, level, percentage, itemName;
    int marks = 0, done = 0;
    bool panel = false, styleIcon = false;
};

HubScreen read(LevelFixture& f) {
    auto* ui = f.engine().findObjectOfType<HubUi>(true);
    HubScreen s;
    s.day = ui->mDayText->text;
    s.level = ui->mCurrentLevelText->text;
    s.percentage = ui->mUnlockProgressPercentage->text;
    s.itemName = ui->mUnlockItemName->text;
    s.panel = ui->progress->activeSelf();
    s.styleIcon = ui->img_nextNailToUnlock->gameObject()->activeSelf();
    for (GameObject* m : ui->contentDayProgress->children()) {
        // Marks replaced by a redraw can stay in the child list until they are flushed, so
        // counting them would inflate both totals.
        if (m->destroyed()) continue;
        ++s.marks;
        // The first child of a mark is the sign for a finished level, so its active flag is what
        // counts.
        s.done += m->child(0)->activeSelf() ? 1 : 0;
    }
    return s;
}

TEST(HubUi, DayLevelMarksAndNextUnlockFollowTheLevel) {
    struct Case {
        int level, multiplier;
        const char* day;
        const char* of;
        int marks, done;
        bool panel;
        const char* percentage;
        const char* item;
        bool style;
    };
    // Marks count the levels finished before the current one, so level 2 of 3 has one done. At
    // level 3 the next item has already moved on to Sombré at 0%. Percentages drop the fraction:
    // two thirds reads 66%. In the last case one completed pass adds 22 days, so level 2 reads
    // "Day 23" instead of "Day 1".
    for (const Case& c : {
             Case{2, 0, "Day 1", "Level 2 of 3", 3, 1, true, "50%", "Ombré", true},
             Case{3, 0, "Day 1", "Level 3 of 3", 3, 2, true, "0%", "Sombré", true},
             Case{11, 0, "Day 4", "Level 1 of 5", 5, 0, true, "33%", "Half & Half", true},
             Case{38, 0, "Day 9", "Level 3 of 5", 5, 2, true, "66%", "Icy Silver", false},
             Case{39, 0, "Day 9", "Level 4 of 5", 5, 3, false, "", "", false},
             // After the wrap the day keeps counting; the level of the day does not.
             Case{2, 1, "Day 23", "Level 2 of 3", 3, 1, false, "", "", false},
         }) {
        LevelFixture f(c.level, false, [&](Progress& p) { p.SetLevelMultiplier(c.multiplier); });
        const HubScreen s = read(f);
        SCOPED_TRACE("level " + std::to_string(c.level) + " pass " + std::to_string(c.multiplier));
        EXPECT_EQ(s.day, c.day);
        EXPECT_EQ(s.level, c.of);
        EXPECT_EQ(s.marks, c.marks);
        EXPECT_EQ(s.done, c.done);
        EXPECT_EQ(s.panel, c.panel);
        // With the panel hidden its texts are not compared, so the empty strings in those cases
        // are only fillers.
        if (!c.panel) continue;
        EXPECT_EQ(s.percentage, c.percentage);
        EXPECT_EQ(s.itemName, c.item);
        EXPECT_EQ(s.styleIcon, c.style);
    }
}

TEST(HubUi, LevelChangeHidesTheCustomerControlsAndRedrawsTheMarks) {
    LevelFixture f(4);
    auto* ui = f.engine().findObjectOfType<HubUi>(true);
    // Switched on by hand first, so that finding it off afterwards proves that the level change
    // hid it.
    ui->tapToStart->setActive(true);
    Progress::Instance().SetCurrentLevel(5);
    EXPECT_FALSE(ui->tapToStart->activeSelf());
    EXPECT_FALSE(ui->btn_salon->activeSelf());
    // Removes the marks of the old level before the screen is read again.
    f.engine().flushDestroyed();
    // Level 5 is the second level of its day, which leaves one mark done.
    EXPECT_EQ(read(f).done, 1);
    EXPECT_EQ(read(f).level, "Level 2 of 3");
}

TEST(HubUi, VipBonusAndCoinsHeader) {
    LevelFixture f(2, false, [](Progress& p) {
        p.SetCurrentVipLevel(1);
        p.SetCurrency(120);
    });
    auto* ui = f.engine().findObjectOfType<HubUi>(true);
    // The bonus text is found by position, so reordering the button's children would break this
    // lookup.
    auto* bonus = ui->btn_rvVIP->gameObject()->child(2)->getComponent<TextEngineText>();
    EXPECT_EQ(bonus->text, "+Bonus $200");
    auto* header = f.engine().findObjectOfType<HeaderUi>(true);
    EXPECT_EQ(header->mCurrencyText->text, "120");
    // The header has to follow the new amount at once, as no frame is run before the check.
    Progress::Instance().SetCurrency(270);
    EXPECT_EQ(header->mCurrencyText->text, "270");
}

} // namespace
} // namespace tressel
