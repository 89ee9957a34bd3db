/*
 * Drives the tools screen in a running game and checks what the player sees against the Progress
 * record and the logged events. Shop enters the Tools state and sends taps through the runner's
 * input; statuses() then boils a list of entries down to a string that can be compared at once.
 * Ownership, level and advertisement readiness are set before the screen opens, and the checks
 * follow the taps. Progress and Services are shared instances, so the screen and the checks look
 * at the same record.
 */
#include "MetaScreensFixture.h"
#include "meta/ToolsState.h"
#include "meta/ToolsUi.h"
#include "platform/Engine.h"
#include "shared/RewardAdsChecker.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::MetaScreens;

template <class T>
T* in(GameObject* entry, const char* child) {
    // Neither the child nor its component is checked before use, so the entry must have a child of
    // that name.
    return entry->find(child)->getComponent<T>();
}

// One letter an entry, as the player reads it on its tab: E owned and equipped, O owned,
// C claimable (c when its claim cannot be pressed), L locked.
std::string statuses(ToolsUi* ui, ToolKind kind) {
    // Letters keep the order of Entries(), so position 0 is tool 1. "EccLLL" reads: tool 1
    // equipped, 2 and 3 claimable with no advertisement ready, 4 to 6 locked.
    std::string s;
    for (GameObject* e : ui->Entries(kind)) {
        auto* claim = in<Button>(e, "btn_claim");
        // The order of the checks matters: a visible claim button decides first, then the lock
        // note, and what has neither counts as owned. The equipped marker is looked at for owned
        // tools alone.
        if (claim->gameObject()->activeSelf())
            s += claim->interactable ? 'C' : 'c';
        else if (e->find("text")->activeSelf())
            s += 'L';
        else
            s += ToolsUi::EquippedMarker(kind, e)->activeSelf() ? 'E' : 'O';
    }
    return s;
}

std::string progressText(GameObject* display) { return in<TextEngineText>(display, "text")->text; }

struct Shop : MetaScreens {
    using MetaScreens::MetaScreens;
    ToolsUi* ui() { return find<ToolsUi>(); }
    void open() {
        enter(GameState::Tools);
        runner.step();
    }
    // A tap is merely queued here; the frames run afterwards let the screen receive it and act, so
    // callers can check the result straight away.
    void tap(Button* b) {
        Ui::queueTap(runner.input(), *b);
        runner.run(3);
    }
    Button* tab(const char* name) { return ui()->gameObject()->find(name)->getComponent<Button>(); }
};

TEST(ToolsShop, AtTheStartTheFirstOfEachKindIsOwnedAndEquippedAndTheCountsRead1Of6_1Of7_1Of6) {
    Shop f(2);
    f.open();
    ToolsUi* ui = f.ui();
    f.tap(f.tab("ApronTab"));
    f.tap(f.tab("SprinklerTab"));
    EXPECT_EQ(progressText(ui->progress_handGlove), "1/6");
    EXPECT_EQ(progressText(ui->progress_apron), "1/7");
    EXPECT_EQ(progressText(ui->progress_sprinkler), "1/6");
    // One apron of seven is owned, so the bar is filled to 1/7, about 0.143.
    EXPECT_FLOAT_EQ(in<Image>(ui->progress_apron, "progress")->fillAmount, 1.0f / 7.0f);
    for (ToolKind k : {ToolKind::Glove, ToolKind::Apron, ToolKind::Sprinkler}) EXPECT_EQ(statuses(ui, k)[0], 'E');
    // Entries count from 0 and the ids shown count from 1, so index 6 shows "7".
    EXPECT_EQ(in<TextEngineText>(ui->Entries(ToolKind::Apron)[6], "id")->text, "7");
}

// Glove 1 is owned even with an empty list of unlocked gloves. At level 4 gloves 2 and 3 can be
// claimed, at level 7 glove 4 has joined them, and with a multiplier of 1 even level 2 leaves
// nothing locked. Readiness changes the claimable letter between c and C and nothing else.
TEST(ToolsShop, StatusesFollowTheLevelOwnershipAndReadiness) {
    struct Case {
        const char* what;
        int level, multiplier;
        std::vector<int> ownedGloves;
        int equippedGlove;
        bool adReady;
        const char* gloves;
    };
    for (const Case& c : {
             Case{"level 4, no ad", 4, 0, {}, 1, false, "EccLLL"},
             Case{"level 4, ad ready", 4, 0, {}, 1, true, "ECCLLL"},
             Case{"glove 3 owned and on", 4, 0, {3}, 3, true, "OCELLL"},
             Case{"glove D's level", 7, 0, {2, 3}, 2, true, "OEOCLL"},
             Case{"every tool unlocked after the wrap", 2, 1, {}, 1, true, "ECCCCC"},
         }) {
        SCOPED_TRACE(c.what);
        Shop f(c.level, [&](Progress& p) {
            p.SetLevelMultiplier(c.multiplier);
            p.SetUnlockedHandGlove(c.ownedGloves);
            p.SetSelectedGlove(c.equippedGlove);
        });
        // Raised before the screen opens, so the first reading of the entries already has to show
        // the claim buttons as pressable.
        if (c.adReady) Services::ads().RewardedReadyChanged.raise(true);
        f.open();
        EXPECT_EQ(statuses(f.ui(), ToolKind::Glove), c.gloves);
        // The checker's state is shared rather than held by the Shop, so it is reset before the
        // next case builds its own.
        RewardAdsChecker::ResetShared();
    }
}

TEST(ToolsShop, ALockedToolShowsItsLocalizedUnlockDayAndCannotBeEquipped) {
    struct Case {
        const char* lang;
        const char* note;
    };
    // Glove E unlocks on level 20, the last of day 5.
    for (const Case& c : {Case{"en", "Unlock on day 5"}, Case{"pt_BR", "Desbloqueia no dia 5"}, Case{"ja", "5日目に解放"}}) {
        SCOPED_TRACE(c.lang);
        // The language belongs to the runner's options and has to be chosen before the runner is
        // built; the level is likewise set before boot.
        GameRunner::Options o = GameRunner::Options::seeded(3);
        o.lang = c.lang;
        GameRunner runner(o);
        Progress::Instance().SetCurrentLevel(4);
        runner.boot();
        runner.run(3);
        runner.engine().findObjectOfType<GameFlow>()->_SwitchState(GameState::Tools);
        auto* ui = runner.engine().findObjectOfType<ToolsUi>(true);
        // Index 4 is tool number 5, the number passed as "5" to EquipeGloves below.
        GameObject* gloveE = ui->Entries(ToolKind::Glove)[4];
        EXPECT_FALSE(gloveE->getComponent<Button>()->interactable);
        EXPECT_EQ(in<TextEngineText>(gloveE, "text")->text, c.note);
        // Calling the handler directly goes round the disabled button, so this shows that
        // equipping checks ownership itself and leaves glove 1 selected.
        ui->EquipeGloves("5");
        EXPECT_EQ(Progress::Instance().SelectedGlove(), 1) << "not owned";
    }
}

TEST(ToolsShop, ClaimingByAdvertisementOwnsAndEquipsAndReports) {
    Shop f(4);
    Services::ads().RewardedReadyChanged.raise(true);
    f.open();
    ToolsUi* ui = f.ui();
    EXPECT_EQ(MetaScreens::logged("rvImpression", "\"location\":\"toolsMenu\""), 2u) << "one for each claimable glove";
    f.tap(in<Button>(ui->Entries(ToolKind::Glove)[2], "btn_claim"));
    const Progress& p = Progress::Instance();
    // The stored list holds claimed gloves without the first one, while the count on screen
    // includes it: {3} is stored and "2/6" is shown.
    EXPECT_EQ(p.UnlockedHandGlove(), std::vector<int>{3});
    EXPECT_EQ(p.SelectedGlove(), 3);
    EXPECT_EQ(statuses(ui, ToolKind::Glove), "OCELLL");
    EXPECT_EQ(progressText(ui->progress_handGlove), "2/6");
    EXPECT_EQ(MetaScreens::logged("rvClicked", "\"adReady\":1"), 1u);
    EXPECT_EQ(MetaScreens::logged("rvWatched", "\"location\":\"toolsMenu\""), 1u);
    // Readiness is reported with the click but not with the watched event, so the two events carry
    // different parameters.
    EXPECT_EQ(MetaScreens::logged("rvWatched", "adReady"), 0u);
    // The item index is the kind's hundred plus the tool number: glove 3 gives 100 + 3 = 103.
    EXPECT_EQ(MetaScreens::logged("itemChosen", R"("params":{"itemIndex":103,"type":"gloves","unlockType":"RV"})"), 1u);
    EXPECT_EQ(MetaScreens::logged("rvImpression"), 2u) << "the refresh after the claim reports no more";
    // Saved with the record.
    EXPECT_NE(f.runner.store().getString("progress").find("\"unlocked_handGlove\":[3]"), std::string::npos);
}

TEST(ToolsShop, AClaimClosedEarlyLeavesTheToolUnowned) {
    Shop f(4);
    // Makes the advertisement end without a reward. It has to be set before the tap, since the
    // tap's own frames play the advertisement through.
    Services::recorder().rewardResult = false;
    Services::ads().RewardedReadyChanged.raise(true);
    f.open();
    f.tap(in<Button>(f.ui()->Entries(ToolKind::Glove)[1], "btn_claim"));
    EXPECT_TRUE(Progress::Instance().UnlockedHandGlove().empty());
    EXPECT_EQ(Progress::Instance().SelectedGlove(), 1);
    EXPECT_EQ(MetaScreens::logged("rvWatched"), 0u);
    EXPECT_EQ(MetaScreens::logged("itemChosen"), 0u);
}

TEST(ToolsShop, WithoutAReadyAdEveryRefreshReportsTheClaimableEntries) {
    Shop f(4);
    f.open();
    // Gloves 2 and 3 are claimable at level 4, which gives two reports on opening. Tapping the tab
    // refreshes the list and reports both again, making four; with an advertisement ready, the
    // refresh after a claim adds none.
    EXPECT_EQ(MetaScreens::logged("rvImpression", "\"adReady\":0"), 2u);
    f.tap(f.tab("HandGloveTab"));
    EXPECT_EQ(MetaScreens::logged("rvImpression", "\"adReady\":0"), 4u);
    EXPECT_EQ(MetaScreens::logged("ui_interaction", "\"button_name\":\"gloves_tab\""), 1u);
}

TEST(ToolsShop, EquippingAnOwnedToolReportsItsIndexByKind) {
    struct Case {
        ToolKind kind;
        const char* tab;
        const char* itemChosen;
    };
    for (const Case& c : {
             Case{ToolKind::Glove, "HandGloveTab", R"({"itemIndex":103,"type":"gloves","unlockType":"RV"})"},
             Case{ToolKind::Apron, "ApronTab", R"({"itemIndex":203,"type":"apron","unlockType":"RV"})"},
             Case{ToolKind::Sprinkler, "SprinklerTab", R"({"itemIndex":303,"type":"tap","unlockType":"RV"})"},
         }) {
        Shop f(4, [](Progress& p) {
            p.SetUnlockedHandGlove({3});
            p.SetUnlockedApron({3});
            p.SetUnlockedSprinkler({3});
        });
        f.open();
        f.tap(f.tab(c.tab));
        f.tap(f.ui()->Entries(c.kind)[2]->getComponent<Button>());
        // Three letters are enough: tool 1 is owned, tool 2 still claimable with no advertisement
        // ready, tool 3 just equipped. The lists differ in length, so the rest is left out.
        EXPECT_EQ(statuses(f.ui(), c.kind).substr(0, 3), "OcE");
        EXPECT_EQ(MetaScreens::logged("itemChosen", c.itemChosen), 1u) << c.itemChosen;
        f.tap(f.ui()->Entries(c.kind)[0]->getComponent<Button>());
        EXPECT_EQ(statuses(f.ui(), c.kind).substr(0, 3), "EcO");
    }
    const Progress& p = Progress::Instance();
    // The last Shop is already gone here, but the record lives on in the singleton. The last pass
    // ended by equipping sprinkler 1 again.
    EXPECT_EQ(p.SelectedSprinkler(), 1);
}

TEST(ToolsShop, EachTabShowsItsOwnListHighlightAndCount) {
    Shop f(4);
    f.open();
    ToolsUi* ui = f.ui();
    struct Case {
        const char* tab;
        GameObject* panel;
        GameObject* highlight;
        GameObject* progress;
    };
    // Gloves come last so that their tap has to switch back from the sprinklers, not merely keep a
    // list that is already showing.
    for (const Case& c : {Case{"ApronTab", ui->panel_apron, ui->apronTab_active, ui->progress_apron},
                          Case{"SprinklerTab", ui->panel_sprinkler, ui->sprinklerTab_active, ui->progress_sprinkler},
                          Case{"HandGloveTab", ui->panel_handGlove, ui->handGloveTab_active, ui->progress_handGlove}}) {
        SCOPED_TRACE(c.tab);
        f.tap(f.tab(c.tab));
        // Comparing activeSelf with identity checks both sides at once: the tab's own object must
        // be on and the other two off.
        for (GameObject* o : {ui->panel_handGlove, ui->panel_apron, ui->panel_sprinkler})
            EXPECT_EQ(o->activeSelf(), o == c.panel);
        for (GameObject* o : {ui->handGloveTab_active, ui->apronTab_active, ui->sprinklerTab_active})
            EXPECT_EQ(o->activeSelf(), o == c.highlight);
        for (GameObject* o : {ui->progress_handGlove, ui->progress_apron, ui->progress_sprinkler})
            EXPECT_EQ(o->activeSelf(), o == c.progress);
    }
}

TEST(ToolsShop, BackShowsAnInterstitialThenTheHubAndTheBackKeyGoesStraightThere) {
    Shop f(4);
    f.open();
    f.tap(f.ui()->gameObject()->find("btn_back")->getComponent<Button>());
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    EXPECT_TRUE(Services::transcript().contains(R"("call":"ShowInterstitial","location":"backButton")"));
    EXPECT_FALSE(MetaScreens::shown(f.ui()));
    f.open();
    // The first way out has already logged an interstitial, so the count is taken after reopening
    // and must not grow when Escape is used.
    const std::size_t before = Services::transcript().count("ShowInterstitial");
    f.runner.input().tapKey(Key::Escape);
    f.runner.run(3);
    EXPECT_EQ(f.flow()->CurrentStateId(), GameState::Hub);
    EXPECT_EQ(Services::transcript().count("ShowInterstitial"), before);
}

} // namespace
} // namespace tressel
