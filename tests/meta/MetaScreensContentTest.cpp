/*
 * Walks through the default scene's salon, tools, collection and settings screens and checks that
 * the references they hold are set. Each part finds a state object, follows its pointer to the
 * screen and then tests the members one after another. The pointer to the screen is asserted first
 * because everything after it is read through that pointer. Nothing is entered or tapped; only the
 * wiring made while building the scene is examined.
 */
#include "MetaScreensFixture.h"
#include "meta/CollectionState.h"
#include "meta/CollectionUi.h"
#include "meta/SalonState.h"
#include "meta/SettingsState.h"
#include "meta/SettingsUi.h"
#include "meta/ToolsState.h"
#include "meta/ToolsUi.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::MetaScreens;

// The screens tolerate a reference the scene left unset, so a broken scene would only show as
// a screen that quietly does less: every reference of the default scene is set.
TEST(MetaScreensContent, EveryReferenceOfTheSideScreensIsWired) {
    MetaScreens f;
    auto* salon = f.find<SalonState>();
    auto* ui = salon->mSalonUi;
    ASSERT_NE(ui, nullptr);
    // The members have different types, so they are gathered as plain const void pointers. A
    // failure therefore does not say which one was null, and a reference added to either class is
    // covered only once it is listed here.
    for (const void* p : std::initializer_list<const void*>{
             salon->coinsObj, salon->mainHubScene, salon->salonCamera, salon->hubCamera, salon->mainCamera,
             salon->floor1, salon->salonFloor, salon->inGameFloor, salon->washingFloor, salon->walkInFloor,
             salon->audioClip, salon->fadeIn, salon->vibration, salon->mGameFlow, ui->btn_startNewDay, ui->btn_back,
             ui->btn_buyInterior, ui->btn_watchAdInterior, ui->btn_freeInterior, ui->btn_buyWall, ui->btn_watchAdWall,
             ui->btn_freeWall, ui->btn_buyFloor, ui->btn_watchAdFloor, ui->btn_freeFloor, ui->mInteriorLevel,
             ui->mInteriorName, ui->mWallLevel, ui->mWallName, ui->mFloorLevel, ui->mFloorName,
             ui->bouncingArrowInterior, ui->bouncingArrowWall, ui->bouncingArrowFloor})
        EXPECT_NE(p, nullptr);
    // The sizes matter beside the pointers above, as a list left short by the scene would not
    // appear as a null.
    EXPECT_EQ(salon->walls.size(), 3u);
    // Level one has no piece of its own, so five pieces serve levels two to six.
    EXPECT_EQ(salon->interior.size(), 5u) << "one piece a level past the first";

    auto* tools = f.find<ToolsState>()->mToolsUi;
    ASSERT_NE(tools, nullptr);
    // These parts are looked up by child name in each tool entry, so a renamed child fails here
    // and the message gives the missing name.
    for (ToolKind k : {ToolKind::Glove, ToolKind::Apron, ToolKind::Sprinkler})
        for (GameObject* e : tools->Entries(k)) {
            for (const char* child : {"img", "id", "text", "btn_claim"}) EXPECT_NE(e->find(child), nullptr) << child;
            // The marker is fetched through the screen's own function, since where it sits is
            // decided by the tool kind and the entry.
            EXPECT_NE(ToolsUi::EquippedMarker(k, e), nullptr);
        }
    // The loop above passes for an empty list, so this count makes sure that there were apron
    // entries to check.
    EXPECT_EQ(tools->Entries(ToolKind::Apron).size(), 7u);

    auto* collection = f.find<CollectionState>()->mCollectionUi;
    ASSERT_NE(collection, nullptr);
    // Covers the panels, the prefabs for their entries, the tab highlights and the progress
    // displays, which the tabs switch together.
    for (const void* p : std::initializer_list<const void*>{
             collection->panel_hairStyle, collection->panel_hairColor, collection->panel_snaps,
             collection->backgrnd_snaps, collection->pf_hairStyle, collection->pf_hairColor, collection->pf_snaps,
             collection->hairStyleTab_active, collection->hairColorTab_active, collection->snapTab_active,
             collection->progress_hairStyle, collection->progress_hairColor, collection->progress_snap})
        EXPECT_NE(p, nullptr);

    auto* settings = f.find<SettingsState>()->mSettingsUi;
    ASSERT_NE(settings, nullptr);
    // The three active images and the two privacy references complete the side screens.
    for (const void* p : std::initializer_list<const void*>{settings->img_hapticsActive, settings->img_soundActive,
                                                           settings->img_sfxActive, settings->privacyPolicy,
                                                           settings->privacySettings})
        EXPECT_NE(p, nullptr);
}

} // namespace
} // namespace tressel
