/*
 * Checks the colouring screen from the opening of its panel to the picks it passes to the step.
 * Activating the panel makes the screen read the level and the customer, choose between free
 * painting and the mode panel, and fill the style and colour lists from the swatch templates. The
 * tests then press what a player would press, by calling the screen's handlers with a swatch's id
 * label, and look at the swatches, the step's lists of picks and the recorded service events.
 * Customer, hair and level must therefore be set before the panel is activated.
 */
#include "ColoringFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tressel {
namespace {

using testing::ColoringFixture;

// Destroyed swatches can stay among the children until the engine's next frame. Leaving them out
// lets a test count a rebuilt list at once without counting the old one as well.
std::vector<GameObject*> swatches(GameObject* content) {
    std::vector<GameObject*> out;
    for (GameObject* c : content->children())
        if (!c->destroyed()) out.push_back(c);
    return out;
}
// The label holds the colour's enum value as a decimal number, which tests turn back into a
// HairColor with std::stoi.
std::string idOf(GameObject* swatch) { return swatch->find("id")->getComponent<Text>()->text; }
// Position 5 is the advertisement button in the fixture's swatch template.
bool adShown(GameObject* swatch) { return swatch->child(5)->activeSelf(); }
// Analytics events of a name in the services transcript.
std::size_t events(const std::string& name) {
    // The closing quote is part of the fragment, so a name that merely begins with the one asked
    // for does not match. A line counts once at most.
    const std::string fragment = "\"name\":\"" + name + "\"";
    std::size_t n = 0;
    for (const std::string& line : Services::transcript().lines()) n += line.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

// The parameter is the player's level.
struct FirstLevels : ColoringFixture, ::testing::WithParamInterface<int> {};

TEST_P(FirstLevels, GoStraightToFreePaintingWithoutTheChoicePanel) {
    Progress::Instance().SetCurrentLevel(GetParam());
    customer(HairStyle::Ombre, HairColor::Blue);
    spawnHair();
    // Opens the screen, and this alone has to lead to everything checked below: no button is
    // pressed.
    panel->setActive(true);
    frames(10);
    EXPECT_FALSE(ui->panelColoringTypes->activeSelf());
    EXPECT_EQ(InputManager::mInstance->isFreePainting, 1);
    // The customer asked for Ombre, but free painting replaces the style with type 1.
    EXPECT_EQ(Progress::Instance().COLOR_STYLE_TYPE(), 1);
    EXPECT_TRUE(ui->btn_next->activeSelf()) << "the done control";
    EXPECT_TRUE(ui->color_selectionPanel->activeSelf());
    EXPECT_EQ(hair()->_meshToPaint, hair()->freePaint);
    // No advertisement colours in free painting.
    EXPECT_EQ(swatches(ui->colorContent).size(), 22u);

    // A picked swatch is highlighted; the lists built again take the old highlight with them.
    GameObject* first = swatches(ui->colorContent)[0];
    ui->SelectColor(first->find("id")->getComponent<Text>());
    // The highlight is the only child of the holder at position 0.
    EXPECT_TRUE(first->child(0)->child(0)->activeSelf());
    ASSERT_EQ(step->list_color.size(), 1u);
    // Builds the lists again, which destroys the swatch picked above and makes the panel ready for
    // another pick.
    ui->OpenColorPanel();
    frames(1);
    EXPECT_FALSE(step->list_color[0]) << "its marker went with its swatch";
    GameObject* second = swatches(ui->colorContent)[1];
    // The earlier pick's reference is empty by now, so moving the highlight has to work without an
    // old swatch to take it from.
    ui->SelectColor(second->find("id")->getComponent<Text>());
    EXPECT_TRUE(second->child(0)->child(0)->activeSelf());
    frames(3);
}

// Both levels below the one from which the mode can be chosen.
INSTANTIATE_TEST_SUITE_P(Levels, FirstLevels, ::testing::Values(1, 2));

// Done in free painting before any colour would lift the sheet and let the first colour end
// colouring unpainted: the control is usable, and ending is possible, once a colour is picked.
TEST_F(ColoringFixture, FreePaintingDoneIsUsableOnceAColourIsPicked) {
    Progress::Instance().SetCurrentLevel(1);
    customer(HairStyle::Global, HairColor::Blue);
    spawnHair();
    // The fixture's done control has no Button. It is added before the panel opens, so that
    // opening can already make it unusable.
    auto* done = ui->btn_next->addComponent<Button>();
    int handOvers = 0;
    Connection over = ColoringStep::onColoringDone.add([&](const std::vector<MaterialPtr>&) { ++handOvers; });
    panel->setActive(true);
    ASSERT_TRUE(ui->btn_next->activeSelf());
    EXPECT_FALSE(done->interactable);
    ui->OnFreePaintDoneClick(); // as if it were pressed all the same
    // Longer than a lift and its activation take together, 1.1 s, so anything the early press had
    // started would show by now.
    seconds(1.5f);
    EXPECT_FALSE(step->strandPaintDone);
    EXPECT_EQ(step->noOfPull, 0) << "nothing lifted";

    ui->SelectColor(swatches(ui->colorContent)[0]->find("id")->getComponent<Text>());
    EXPECT_TRUE(done->interactable);
    // An end wrongly begun by this pick would need about 3 s to reach the hand-over, so 3.5 s is
    // long enough to rule it out.
    seconds(3.5f);
    EXPECT_EQ(handOvers, 0) << "the first colour starts the painting, it does not end it";
    EXPECT_FALSE(step->strandPaintDone);
    ui->OnFreePaintDoneClick();
    // 1 s until the end and 2 s until the hand-over, plus a margin.
    seconds(3.2f);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(ColoringFixture, FromLevelThreeThePlayerChoosesTheMode) {
    // The first level with the choice; levels 1 and 2 are covered above.
    Progress::Instance().SetCurrentLevel(3);
    customer(HairStyle::Ombre, HairColor::Blue);
    spawnHair();
    panel->setActive(true);
    EXPECT_TRUE(ui->panelColoringTypes->activeSelf());
    EXPECT_FALSE(ui->color_selectionPanel->activeSelf());
    ui->SelectNormalPainting();
    EXPECT_FALSE(ui->panelColoringTypes->activeSelf());
    EXPECT_EQ(InputManager::mInstance->isFreePainting, 0);
    EXPECT_TRUE(ui->style_selectionPanel->activeSelf()) << "the request names a style";

    // The last customer's colour panel slid away; the next one finds it back.
    ui->OnColorPicked();
    auto* slide = ui->color_selectionPanel->getComponent<Animator>();
    EXPECT_TRUE(slide->GetBool("popOut"));
    // Closing and opening the panel stands for the change to the next customer; the animator keeps
    // its flags meanwhile, so opening has to clear popOut.
    panel->setActive(false);
    panel->setActive(true);
    EXPECT_FALSE(slide->GetBool("popOut"));
}

// While a group is painted the colour panel is away: a second tap on a swatch picks nothing, so
// the picks hold one colour per group, and the panel takes a colour again when it comes back.
TEST_F(ColoringFixture, TheColourPanelTakesOnePickPerGroup) {
    // Nothing is requested, so the colours are picked freely. Balayage has three groups, which
    // leaves a second one to pick for.
    customer(HairStyle::Balayage, HairColor::Blue, false, false);
    spawnHair();
    panel->setActive(true);
    ui->SelectNormalPainting();
    // Finds a swatch by its colour's number, and gives null if the list does not hold that colour.
    auto colourSwatch = [&](HairColor c) -> Text* {
        for (GameObject* s : swatches(ui->colorContent))
            if (idOf(s) == std::to_string(static_cast<int>(c))) return s->find("id")->getComponent<Text>();
        return nullptr;
    };
    const Color blue = Progress::GetHairHexColor(HairColor::Blue), pink = Progress::GetHairHexColor(HairColor::Pink);
    ui->SelectColor(colourSwatch(HairColor::Blue));
    seconds(0.5f);
    ui->SelectColor(colourSwatch(HairColor::Pink));
    // An advertisement would be rewarded if it were asked for, so the refusal below can only come
    // from the panel being away.
    Services::recorder().rewardResult = true;
    ui->TryLockedColor(colourSwatch(HairColor::Pink));
    // The base colour and the blue pick; neither the tap on pink nor the attempt through the
    // advertisement added anything.
    ASSERT_EQ(step->list_selectedColors.size(), 2u) << "the panel is away";
    EXPECT_EQ(step->list_selectedColors[1], blue);
    EXPECT_EQ(step->selectedColor, blue);
    EXPECT_EQ(events("rvClicked"), 0u) << "no advertisement for a swatch that is away";

    // With the 0.5 s above this makes 1.5 s since the pick, past the activation at 1.1 s.
    seconds(1.0f); // the first group's strands are switched on
    paintEverything();
    seconds(1.2f); // measured as done; a second later the next group is lifted and the panel is back
    ASSERT_EQ(step->noOfPull, 2);
    ui->SelectColor(colourSwatch(HairColor::Pink));
    // The same rule in the second group: pink was taken first, so blue is ignored and the list
    // ends at three entries.
    ui->SelectColor(colourSwatch(HairColor::Blue));
    ASSERT_EQ(step->list_selectedColors.size(), 3u);
    EXPECT_EQ(step->list_selectedColors[2], pink);
}

TEST_F(ColoringFixture, OnAVipLevelNothingIsLockedAndNoBubbleShows) {
    // At level 3 an ordinary customer does see locked colours, so their absence here is due to the
    // VIP flag.
    Progress::Instance().SetCurrentLevel(3);
    Progress::Instance().SetIS_VIP_LEVEL(true);
    customer(HairStyle::Ombre, HairColor::Blue);
    spawnHair();
    panel->setActive(true);
    ui->SelectNormalPainting();
    // Time for a request bubble to appear; for an ordinary customer it is there after 0.2 s.
    seconds(0.3f);
    EXPECT_FALSE(ui->customerRequestPanel->activeSelf());
    const auto styles = swatches(ui->styleContent);
    const auto colours = swatches(ui->colorContent);
    ASSERT_EQ(styles.size(), 6u);
    ASSERT_EQ(colours.size(), 22u) << "no advertisement colours";
    for (GameObject* s : styles) EXPECT_FALSE(adShown(s)) << s->name();
    for (GameObject* s : colours) EXPECT_FALSE(adShown(s)) << s->name();
    // The name "pf_0" belongs to a requested colour put in front. Here the list starts with
    // "pf_1", so the request has not changed the order.
    EXPECT_EQ(colours.front()->name(), "pf_1");
    // An impression is recorded for an advertisement button that is shown, and none is.
    EXPECT_EQ(events("rvImpression"), 0u);
}

TEST_F(ColoringFixture, TheRequestedColourComesFirstOnceAndTheAdvertisementColoursAreInterleaved) {
    Progress::Instance().SetCurrentLevel(3);
    customer(HairStyle::Global, HairColor::Blue, false, true);
    spawnHair();
    panel->setActive(true);
    ui->SelectNormalPainting();
    seconds(0.2f);
    EXPECT_TRUE(ui->customerRequestPanel->activeSelf());
    const auto colours = swatches(ui->colorContent);
    // The requested colour, the other 21 of the 22 ordinary ones, and 7 that come with an
    // advertisement: 29 in all.
    ASSERT_EQ(colours.size(), 1u + 21u + 7u);
    EXPECT_EQ(colours[0]->name(), "pf_0");
    EXPECT_EQ(idOf(colours[0]), "4");
    // Being put in front must also take the colour out of its usual place, or it would be listed
    // twice.
    EXPECT_EQ(std::count_if(colours.begin(), colours.end(), [](GameObject* s) { return idOf(s) == "4"; }), 1);
    // The brush has the requested colour already, before any swatch has been tapped.
    EXPECT_EQ(step->paint->color, Progress::GetHairHexColor(HairColor::Blue));
    // After the first listed colour (Pink, "pf_1") comes Plum_Purple under the same name.
    EXPECT_EQ(idOf(colours[1]), "0");
    // The advertisement colour repeats the name of the swatch before it, so a name does not
    // identify a swatch; the id does.
    EXPECT_EQ(colours[2]->name(), "pf_1");
    EXPECT_EQ(idOf(colours[2]), "21");
    EXPECT_TRUE(adShown(colours[2]));
    EXPECT_FALSE(colours[2]->child(6)->activeSelf()) << "no unlock day on an advertisement colour";

    // Locked colours show their day and an unusable advertisement button (no advertisement ready).
    int locked = 0;
    for (GameObject* s : colours) {
        const auto c = static_cast<HairColor>(std::stoi(idOf(s)));
        // An active day label marks a locked colour. Advertisement colours have a button but no
        // day, so they are skipped here.
        if (!s->child(6)->activeSelf()) continue;
        ++locked;
        EXPECT_EQ(Progress::Instance().GetHairColorStatus(c), ItemStatus::Locked);
        EXPECT_FALSE(s->getComponent<Button>()->interactable);
        EXPECT_FALSE(s->child(5)->getComponent<Button>()->interactable);
        EXPECT_EQ(s->child(6)->getComponentInChildren<Text>(true)->text,
                  "unlock on day" + std::to_string(Progress::GetColorUnlockAtLevel(c)));
    }
    // Without this, a list with no locked colours would pass the loop unchecked.
    EXPECT_GT(locked, 0);
    // One impression for each advertisement button shown: those on locked colours and the 7 on the
    // advertisement colours.
    EXPECT_EQ(events("rvImpression"), static_cast<std::size_t>(locked) + 7u);
    EXPECT_TRUE(Services::transcript().contains("\"adReady\":0"));

    // Without a requested colour all 22 are listed.
    customer(HairStyle::Global, HairColor::Blue, false, false);
    // The screen keeps the request it read when it opened, so the new one is handed to it before
    // the list is built again.
    ui->request = Progress::Instance().GetNextCustomerRequest();
    ui->OpenColorPanel();
    EXPECT_EQ(swatches(ui->colorContent).size(), 22u + 7u);
}

TEST_F(ColoringFixture, ALockedColourIsUsedForThisCustomerAfterARewardedAdvertisement) {
    Progress::Instance().SetCurrentLevel(3);
    customer(HairStyle::Global, HairColor::Blue, false, false);
    spawnHair();
    panel->setActive(true);
    ui->SelectNormalPainting();
    GameObject* lockedSwatch = nullptr;
    for (GameObject* s : swatches(ui->colorContent))
        if (s->child(6)->activeSelf()) lockedSwatch = s;
    ASSERT_TRUE(lockedSwatch);
    Text* id = lockedSwatch->find("id")->getComponent<Text>();
    const auto colour = static_cast<HairColor>(std::stoi(id->text));

    // Declined first and rewarded afterwards on the same swatch, so the reward is the only
    // difference between the two attempts.
    Services::recorder().rewardResult = false;
    ui->TryLockedColor(id);
    EXPECT_TRUE(step->list_color.empty()) << "declined: nothing happens";
    Services::recorder().rewardResult = true;
    ui->TryLockedColor(id);
    ASSERT_EQ(step->list_color.size(), 1u);
    // The pick refers to the tapped swatch's own marker, just as an ordinary pick would.
    EXPECT_EQ(step->list_color[0].get(), lockedSwatch->getComponent<ColorMarker>());
    EXPECT_EQ(step->selectedColor, Progress::GetHairHexColor(colour));
    // The reward allows the colour for this customer only. The saved status stays locked, so the
    // next customer finds it locked again.
    EXPECT_EQ(Progress::Instance().GetHairColorStatus(colour), ItemStatus::Locked) << "nothing is unlocked";
    // The declined attempt is not counted as watched.
    EXPECT_EQ(events("rvWatched"), 1u);
}

} // namespace
} // namespace tressel
