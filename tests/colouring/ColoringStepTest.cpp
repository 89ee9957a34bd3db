/*
 * Checks the colouring step from the first pick to the hand-over of the materials, with the picks
 * made directly on the step. The tests follow one cycle: a pick lifts a group of strands, a second
 * later the group takes paint, the counters are compared with its total, and a second after
 * completion the next group is lifted or colouring ends. The waits are chosen to fall just before
 * or after those moments, so a change to the step's delays means changing them too. The other
 * tests cover the completion threshold, Sombre's repeated colour, the interstitial rule and free
 * painting.
 */
#include "ColoringFixture.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

using testing::ColoringFixture;
// Texels of half a strand, 28. Totals below are written as multiples of it: 2 for a whole strand,
// 12 for the whole hair, which is 336.
constexpr int T = ColoringFixture::kHalfTexels;

// A style and what each of its rounds of painting must count. The length of totals is also the
// number of picks, completions and stars the test expects.
struct StyleCase {
    HairStyle style;
    // The texel total of each group (or Sombre division), in order.
    std::vector<float> totals;
    // GoogleTest finds this by argument-dependent lookup and prints the style's name for a failing
    // case instead of the struct's bytes.
    friend void PrintTo(const StyleCase& c, std::ostream* os) { *os << EnumName(c.style); }
};

// The fixture is a plain test fixture, so the parameter comes in through WithParamInterface. The
// same fixture can then serve the TEST_F cases too.
class ColoringStyles : public ColoringFixture, public ::testing::WithParamInterface<StyleCase> {};

// Each group painted all over with the picked colour counts exactly its texel total and
// completes; after the last one the six strand materials go to washing with their paint.
TEST_P(ColoringStyles, PaintingAGroupAllOverCountsItsTotalAndCompletesIt) {
    const StyleCase& c = GetParam();
    customer(c.style, HairColor::Blue);
    spawnHair();
    std::vector<MaterialPtr> handed;
    // Both signals are connected before MyEnable, so nothing the step sends from then on is
    // missed.
    Connection done = ColoringStep::onColoringDone.add([&](const std::vector<MaterialPtr>& m) { handed = m; });
    int finished = 0;
    Connection fin = ColoringStep::colorFinished.add([&] { ++finished; });
    step->MyEnable();

    for (std::size_t g = 0; g < c.totals.size(); ++g) {
        // Picked as soon as the group is lifted, before its strands are switched on: the group
        // before (painted in the same colour) must not complete this one.
        step->PickColor(colorLabel(HairColor::Blue));
        // A first pick is followed by 0.1 s before the lift and 1 s before activation, so 1.2 s
        // leaves a margin. Later groups are already lifted when picked, and 1.1 s is enough.
        seconds(g == 0 ? 1.2f : 1.1f); // the lift (or the next division) and its activation
        // Fatal on purpose: with a wrong total, or a group already complete, the painting below
        // would prove nothing.
        ASSERT_EQ(step->TOTALPIXEL, c.totals[g]) << "group " << g;
        ASSERT_FALSE(step->strandPaintDone) << "group " << g;
        paintEverything();
        // Time for the counters to measure the new paint and for the step to read them.
        frames(2);
        EXPECT_EQ(step->count, c.totals[g]) << "group " << g;
        EXPECT_TRUE(step->strandPaintDone) << "group " << g;
        EXPECT_EQ(finished, static_cast<int>(g) + 1);
        seconds(1.1f); // the next group is lifted (or colouring ends)
    }
    // By now only about 1.1 s have passed since the last group was completed, and the end has just
    // begun.
    EXPECT_TRUE(handed.empty()) << "the hand-over comes 2 s after the end begins";
    seconds(2.0f);
    ASSERT_EQ(handed.size(), 6u);
    EXPECT_TRUE(step->nextBtn->activeSelf());
    EXPECT_EQ(control->starRatingCounter, static_cast<int>(c.totals.size())) << "every pick was the request's";
    // One entry more than there are groups, because entry 0 is the base colour; Balayage with 3
    // groups has 4.
    ASSERT_EQ(step->list_selectedColors.size(), c.totals.size() + 1);
    EXPECT_EQ(step->list_selectedColors[1], Progress::GetHairHexColor(HairColor::Blue));

    // The painted texels are the materials' own: they outlive the hair.
    engine.destroy(control->CURR_HAIR.get());
    // A frame for the destruction to take effect, so that the texture is read after the hair is
    // gone.
    frames(1);
    const Texture* painted = handed[5]->getTexture("_MainTex");
    ASSERT_TRUE(painted);
    // Column 3 is clear of the transparent first column, and row 7 of the sixth strand is in the
    // lower half.
    EXPECT_EQ(painted->texel(3, 7), toRgba8(Progress::GetHairHexColor(HairColor::Blue)));
}

// Except for Ombre, which colours 6 halves, the totals of a style add up to 12 halves. OneTwo is
// 1, 2, 2 and 1 strands, so 56, 112, 112 and 56 texels; Balayage is three pairs of 112.
INSTANTIATE_TEST_SUITE_P(
    EveryStyle, ColoringStyles,
    ::testing::Values(StyleCase{HairStyle::Global, {12.0f * T}}, StyleCase{HairStyle::Ombre, {6.0f * T}},
                      StyleCase{HairStyle::Sombre, {6.0f * T, 6.0f * T}},
                      StyleCase{HairStyle::Balayage, {4.0f * T, 4.0f * T, 4.0f * T}},
                      StyleCase{HairStyle::OneTwo, {2.0f * T, 4.0f * T, 4.0f * T, 2.0f * T}},
                      StyleCase{HairStyle::HalfNHalf, {6.0f * T, 6.0f * T}}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(EnumName(info.param.style)); });

TEST_F(ColoringFixture, TheFirstPickLiftsATenthLaterAndSwitchesTheGroupOnASecondAfter) {
    customer(HairStyle::Balayage, HairColor::Blue);
    spawnHair();
    int started = 0;
    Connection c = ColoringStep::colorStarted.add([&] { ++started; });
    step->MyEnable();
    ASSERT_EQ(step->list_selectedColors.size(), 1u);
    EXPECT_EQ(step->list_selectedColors[0], Color(0.4f, 0.25f, 0.1f)) << "the base colour comes first";
    // One pair before strand 0, so that the first lift of Balayage's two strands arrives at 0.
    EXPECT_EQ(step->curr_pullStrand, -2);

    step->PickColor(colorLabel(HairColor::Lime));
    EXPECT_TRUE(step->paintTray->activeSelf());
    // The frames on either side of the 0.1 s delay: at 5 nothing has been lifted, at 7 the lift
    // has begun.
    frames(5); // 0.083 s
    EXPECT_EQ(step->noOfPull, 0);
    frames(2); // 0.117 s
    EXPECT_EQ(step->noOfPull, 1);
    EXPECT_EQ(step->curr_pullStrand, 0);
    EXPECT_TRUE(step->pullHands[1]->activeSelf()) << "the hand of the group's last strand";
    EXPECT_TRUE(step->pullHands[1]->getComponent<Animator>()->GetBool("handPull"));
    EXPECT_EQ(control->starRatingCounter, 0) << "not the requested colour";

    auto weight = [&](int s, int shape) { return strand(s)->getComponent<SkinnedMeshRenderer>()->getBlendShapeWeight(shape); };
    EXPECT_EQ(weight(0, 2), 3.0f) << "3 a frame";
    // One frame of lifting is already done, so 32 more make 33 and a weight of 99. The 34th passes
    // 100 and ends the lift, which is when colorStarted fires.
    frames(32);
    EXPECT_EQ(weight(1, 2), 99.0f);
    EXPECT_EQ(started, 0);
    frames(1);
    EXPECT_EQ(started, 1) << "a lift takes 34 frames";
    EXPECT_EQ(weight(2, 2), 0.0f) << "other groups stay down";

    // Activation: 1 s after the lift only the group's strands take paint.
    seconds(0.3f);
    // 58 frames after the pick, 0.97 s, the activation at about 1.1 s is still to come, and a
    // strand outside the group is enabled. The next wait leads to frame 73, past it.
    EXPECT_TRUE(strand(5)->getComponent<Paintable>()->enabled());
    seconds(0.25f);
    for (int s = 0; s < 6; ++s) EXPECT_EQ(strand(s)->getComponent<Paintable>()->enabled(), s < 2) << s;
    EXPECT_EQ(step->counters.size(), 2u);
}

TEST_F(ColoringFixture, ExactlyPoint95DoesNotCompleteAGroup) {
    customer(HairStyle::Global, HairColor::Blue);
    spawnHair();
    step->MyEnable();
    Text* label = colorLabel(HairColor::Blue);
    step->PickColor(label);
    // Waits until the group is active, so that the step does not replace the hand-made counter set
    // below with its own.
    seconds(1.2f);

    // A counter over 20 texels of which 19 show the colour.
    const Rgba8 blue = toRgba8(Progress::GetHairHexColor(HairColor::Blue));
    Texture start;
    start.allocate(20, 1, blue);
    // The last texel is opaque but not blue, so it belongs to the total without counting as
    // painted: 19 of 20.
    start.setTexel(19, 0, {1, 2, 3, 255});
    GameObject* o = engine.createObject("counted");
    // Far to the side of the hair, so the brush on the strands cannot reach it.
    o->setPosition({10, 0, 0});
    auto* p = o->addComponent<Paintable>();
    p->axisU = {1, 0, 0};
    p->axisV = {0, -0.05f, 0};
    o->addComponent<PaintableTexture>()->startingTexture = &start;
    // Replaces the group's counters and total together; the step compares the two, so they must
    // describe the same texels.
    step->counters = {Ref<ColorCounter>(o->addComponent<ColorCounter>())};
    step->TOTALPIXEL = 20;
    frames(3);
    EXPECT_EQ(step->count, 19);
    EXPECT_FALSE(step->strandPaintDone) << "0.95 is not above 0.95";
    EXPECT_FLOAT_EQ(step->progressBar->fillAmount, 0.95f);

    // Texels are 0.05 wide, so x 10.975 is the centre of the last one. A radius of 0.02 stays
    // inside it, and the count goes from 19 to 20.
    ASSERT_GT(p->paintSphere({10.975f, -0.025f, 0}, 0.02f, blue), 0);
    frames(2);
    EXPECT_TRUE(step->strandPaintDone);
    EXPECT_EQ(step->progressBar->fillAmount, 1.0f);
    EXPECT_EQ(step->paint->radius, 5.0f) << "the rest of the group fills in";
}

// The colour picked for the bottom after a blue top, with the stars the two picks earn: the
// request is blue, so a blue bottom makes 2 and a lime one leaves 1.
struct SombreCase {
    const char* name;
    HairColor bottom;
    int stars;
};

class SombreBottoms : public ColoringFixture, public ::testing::WithParamInterface<SombreCase> {};

// The bottom painted in the top's colour would count the top's texels too: their total is
// taken off. Another colour counts only its own.
TEST_P(SombreBottoms, TheTopsTotalIsTakenOffOnlyForTheSameColour) {
    const SombreCase& c = GetParam();
    customer(HairStyle::Sombre, HairColor::Blue);
    spawnHair();
    step->MyEnable();
    step->PickColor(colorLabel(HairColor::Blue));
    seconds(1.2f);
    paintEverything();
    frames(2);
    ASSERT_TRUE(step->strandPaintDone);
    // 6 halves of 28, so 168 texels, kept from the top for the subtraction that follows.
    EXPECT_EQ(step->TOPPIXEL, 6.0f * T);
    seconds(1.1f); // the bottom division begins

    step->PickColor(colorLabel(c.bottom));
    EXPECT_EQ(step->isLastColorSame, c.bottom == HairColor::Blue);
    seconds(1.1f);
    // With blue again, the 168 texels of the top are still found and 168 are taken off, which
    // gives 0. With lime there is nothing to find and nothing to take off.
    EXPECT_EQ(step->count, 0) << "nothing of the bottom painted yet";
    EXPECT_FALSE(step->strandPaintDone);
    paintEverything();
    frames(2);
    // For blue this is 336 less 168, for lime 168 as counted. Either way the bottom is measured
    // against its own total.
    EXPECT_EQ(step->count, 6.0f * T);
    EXPECT_TRUE(step->strandPaintDone);
    EXPECT_EQ(control->starRatingCounter, c.stars);
}

INSTANTIATE_TEST_SUITE_P(Colours, SombreBottoms,
                         ::testing::Values(SombreCase{"SameColour", HairColor::Blue, 2},
                                           SombreCase{"OtherColour", HairColor::Lime, 1}),
                         [](const ::testing::TestParamInfo<SombreCase>& info) { return std::string(info.param.name); });

// The two level 6 cases differ only in the VIP flag, which shows that the flag and not the level
// holds the interstitial back. Levels 1 and 2 are the two sides of the lower limit.
struct CompletionCase {
    const char* name;
    int level;
    bool vip;
    std::size_t interstitials;
};

class StepCompletion : public ColoringFixture, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(StepCompletion, AnInterstitialComesOnlyOnRegularLevelsFromTwoOn) {
    const CompletionCase& c = GetParam();
    Progress::Instance().SetCurrentLevel(c.level);
    Progress::Instance().SetIS_VIP_LEVEL(c.vip);
    // Switched on by hand, as the end of colouring would do, so that the check below sees
    // StepCompleted hide it.
    step->nextBtn->setActive(true);
    step->StepCompleted();
    EXPECT_FALSE(step->nextBtn->activeSelf());
    EXPECT_EQ(Services::transcript().count("ShowInterstitial"), c.interstitials);
    if (c.interstitials) {
        EXPECT_TRUE(Services::transcript().contains("\"location\":\"postColoring\""));
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StepCompletion,
                         ::testing::Values(CompletionCase{"Level1", 1, false, 0}, CompletionCase{"Vip", 6, true, 0},
                                           CompletionCase{"Level2", 2, false, 1}, CompletionCase{"Level6", 6, false, 1}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

// The free-painting sheet stands in for the six strands with texels of its own: painting it all
// over fills the bar, and one colour over all of it ends the painting as a group would.
TEST_F(ColoringFixture, FreePaintingAllOverFillsTheBar) {
    customer(HairStyle::Global, HairColor::Blue);
    spawnHair();
    // Set before MyEnable, which chooses between the strands and the free-painting sheet as the
    // mesh to paint.
    InputManager::mInstance->isFreePainting = 1;
    int handOvers = 0;
    Connection done = ColoringStep::onColoringDone.add([&](const std::vector<MaterialPtr>&) { ++handOvers; });
    step->MyEnable();
    // Lime was not requested. Completion depends on one colour covering the sheet, not on which
    // colour it is.
    step->PickColor(colorLabel(HairColor::Lime));
    seconds(1.2f);
    EXPECT_EQ(step->TOTALPIXEL, 2.0f * T) << "the sheet's own hair texels";
    paintEverything();
    frames(2);
    EXPECT_EQ(step->progressBar->fillAmount, 1.0f);
    EXPECT_TRUE(step->strandPaintDone);
    // About 1 s until colouring ends and 2 s more until the hand-over, with a little to spare.
    seconds(3.2f);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(ColoringFixture, FreePaintingHandsOverTheFreePaintMaterialSixTimes) {
    customer(HairStyle::Balayage, HairColor::Blue);
    // Free painting works with style type 1. It is set after customer, which would overwrite it,
    // and before spawnHair, which reads it.
    Progress::Instance().SetCOLOR_STYLE_TYPE(1);
    spawnHair();
    InputManager::mInstance->isFreePainting = 1;
    std::vector<MaterialPtr> handed;
    int handOvers = 0;
    Connection done = ColoringStep::onColoringDone.add([&](const std::vector<MaterialPtr>& m) {
        handed = m;
        ++handOvers;
    });
    step->MyEnable();
    ASSERT_EQ(hair()->_meshToPaint, hair()->freePaint);
    step->PickColor(colorLabel(HairColor::Lime));
    EXPECT_EQ(step->paint->radius, 0.08f);
    EXPECT_EQ(step->brushTip->getComponent<Renderer>()->sharedMaterial()->getColor("_BaseColor"),
              Progress::GetHairHexColor(HairColor::Lime))
        << "the tip takes the colour at once";
    // Past the lift at 0.1 s but before the activation at 1.1 s, so the end is requested while
    // that is still pending.
    seconds(0.5f);
    step->EndFreePainting();
    frames(3);
    step->EndFreePainting(); // the done control tapped twice
    seconds(3.2f);
    EXPECT_EQ(handOvers, 1) << "colouring ends once";
    ASSERT_EQ(handed.size(), 6u);
    const MaterialPtr freePaint = hair()->freePaint->getComponent<Renderer>()->sharedMaterial();
    // The hand-over has six places, one for each strand. With a single sheet, all of them hold the
    // same material and not copies of it.
    for (const MaterialPtr& m : handed) EXPECT_EQ(m, freePaint);
    EXPECT_EQ(Services::transcript().count("ShowInterstitial"), 1u) << "completed at once, once, level 5";
}

} // namespace
} // namespace tressel
