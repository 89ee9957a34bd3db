/*
 * Checks what a customer wears on arrival, after a finished visit and on the turning figure of the
 * celebration, and that autoplay reports the same look. CustomerFixture forces the next customer's
 * request before the level runs, and the tests then compare active flags, textures and materials
 * with the indices held in PlayPhasesControl. Tests that need particular choices write them into
 * that control between start() and playAllPhases(), then complete the rewards one by one. The
 * request override is global state, so the fixture clears it again when it goes.
 */
#include "LevelFixture.h"

#include "flow/Character.h"
#include "flow/CharacterHandler.h"
#include "flow/CustomerLook.h"
#include "flow/CustomerRequestPopup.h"
#include "flow/TurningCharacter.h"
#include "meta/HubUi.h"
#include "play/AutoPlayer.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Ui.h"
#include "progression/ProgressTestAccess.h"
#include "services/InputManager.h"
#include "steps/StraightHair.h"
#include "steps/WashingStep.h"

#include <gtest/gtest.h>

namespace tressel::testing {
namespace {

// Gives null when no renderer is found or it has no shared material, so a missing part shows up as
// a failed comparison and not as a crash.
const Texture* mainTex(GameObject* o) {
    auto* r = o->getComponentInChildren<Renderer>(true);
    return r && r->sharedMaterial() ? r->sharedMaterial()->getTexture(CustomerLook::kHairTexture) : nullptr;
}

// The slot picks one of several materials on the same renderer: sunglasses use 0 for the frame and
// 1 for the lenses, the handbag uses 0 to 2. The object must have a renderer with a material in
// that slot, as neither is checked here.
Color colourOf(GameObject* o, std::size_t slot = 0) {
    auto* r = o->getComponentInChildren<Renderer>(true);
    return r->sharedMaterialAt(slot)->getColor(CustomerLook::kColorProperty);
}

// A level whose customer has walked in; the request as given.
struct CustomerFixture : LevelFixture {
    // The request is captured by value, so the callback handed to LevelFixture does not depend on
    // the caller's copy.
    explicit CustomerFixture(CustomerRequest r, bool vip = false, int level = 4)
        : LevelFixture(level, vip, [r](Progress&) { ProgressTestAccess::OverrideNextCustomerRequest(r); }) {
        // These frames are the customer's walk in; the tests read customer() straight after
        // construction and rely on it being there.
        runner.run(90);
    }
    // The override outlives the engine and would otherwise decide the customers of the next
    // fixture, which several tests build in the next pass of a loop.
    ~CustomerFixture() { ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt); }
    Character* customer() { return engine().findObjectOfType<CharacterHandler>(true)->CurrentCharacter(); }
    // Plays every phase and reward as if each screen were done with.
    void finish() {
        start();
        playAllPhases();
        // The guard ends the loop after ten calls, so a reward phase that never completes gives
        // failed checks instead of a hang.
        for (int guard = 0; guard < 10 && rewards()->CurrentPhase(); ++guard) rewards()->_OnPhaseComplete();
    }
};

// A straight customer shows SC with the expected texture on its strands; a messy one shows exactly
// the messyHair entry at currMessyHairIndex. The forehead piece drawn in CURR_FOREHEAD has to
// match in both cases, or a seam of another colour would show.
TEST(Character, ArrivesInStraightOrMessyHairOfTheRequestsBaseColour) {
    for (bool straight : {true, false}) {
        SCOPED_TRACE(straight);
        CustomerRequest r;
        r.isStraightHair = straight;
        r.baseColor = BaseColor::Color3;
        CustomerFixture f(r);
        Character* c = f.customer();
        ASSERT_TRUE(c);
        // For a straight customer this loads Prefab/Hair/BaseColors/Straight/Color3. The assertion
        // after it matters: mainTex can return null, and a null expectation would then compare
        // equal.
        const Texture* expected =
            Resources::load<Texture>(std::string("Prefab/Hair/BaseColors/") + (straight ? "Straight" : "Messy") + "/Color3");
        ASSERT_TRUE(expected);
        EXPECT_EQ(c->SC->activeSelf(), straight);
        if (straight) {
            // Each of the six strand groups may hold several renderers, so every renderer in a
            // group is compared and not just its first.
            for (int g = 0; g < 6; ++g)
                for (Renderer* m : c->SC->child(static_cast<std::size_t>(g))->getComponentsInChildren<Renderer>(true))
                    EXPECT_EQ(m->sharedMaterial()->getTexture(CustomerLook::kHairTexture), expected);
        } else {
            // Walks the whole list, so a second messy hair left on fails as surely as the right
            // one left off.
            for (std::size_t i = 0; i < c->messyHair.size(); ++i)
                EXPECT_EQ(c->messyHair[i]->activeSelf(), static_cast<int>(i) == c->currMessyHairIndex);
            EXPECT_EQ(mainTex(c->messyHair[static_cast<std::size_t>(c->currMessyHairIndex)]), expected);
        }
        GameObject* fore = c->forehead[static_cast<std::size_t>(f.phases()->CURR_FOREHEAD)];
        EXPECT_TRUE(fore->activeSelf());
        EXPECT_EQ(mainTex(fore), expected);
    }
}

// Runs the same empty request once as a regular customer and once as a VIP. Both must wear the
// dress drawn, while glasses, jewellery and handbag appear for the VIP alone.
TEST(Character, VipExtrasAreColouredFromTheirListsAndRegularCustomersWearNone) {
    for (bool vip : {false, true}) {
        SCOPED_TRACE(vip);
        CustomerFixture f(CustomerRequest{}, vip);
        Character* c = f.customer();
        const PlayPhasesControl& pc = *f.phases();
        ASSERT_TRUE(c);
        GameObject* dress = c->dresses[static_cast<std::size_t>(pc.CURR_DRESS_NO)];
        EXPECT_TRUE(dress->activeSelf());
        auto* dressRenderer = dress->getComponent<Renderer>();
        EXPECT_EQ(dressRenderer->sharedMaterial()->shader(), CustomerLook::kDressShader);
        // The two kinds of customer differ in the folder and also in the index used:
        // CURR_DRESS_COLOR for a VIP, CURR_DRESS_TEXTURE for the others. A VIP with colour 2 is
        // expected in DressTextures/Vip/2.
        const std::string dressPath = vip ? "Prefab/Character/DressTextures/Vip/" + std::to_string(pc.CURR_DRESS_COLOR)
                                          : "Prefab/Character/DressTextures/NormalCustomer/" + std::to_string(pc.CURR_DRESS_TEXTURE);
        EXPECT_EQ(dressRenderer->sharedMaterial()->getTexture(CustomerLook::kDressTexture), Resources::load<Texture>(dressPath));
        // Counting the active pairs also catches an extra pair left on beside the right one.
        int glassesShown = 0;
        for (GameObject* g : c->sunglasses) glassesShown += g->activeSelf() ? 1 : 0;
        EXPECT_EQ(glassesShown, vip ? 1 : 0);
        // Either piece will do here, because EARING_TYPE decides further down which of the two it
        // has to be.
        EXPECT_EQ(c->earings->activeSelf() || c->gems->activeSelf(), vip);
        EXPECT_EQ(c->handBag->activeSelf(), vip);
        if (!vip) continue;
        GameObject* glasses = c->sunglasses[static_cast<std::size_t>(pc.SUNGLASSES_NO)];
        EXPECT_TRUE(glasses->activeSelf());
        // COLOR_FRAME indexes both lists, so frame and lenses are a fixed pair: entry 2 of
        // color_frame goes with entry 2 of color_shade.
        EXPECT_EQ(colourOf(glasses, 0), Progress::GetHexColor(CustomerLook::color_frame[static_cast<std::size_t>(pc.COLOR_FRAME)]));
        EXPECT_EQ(colourOf(glasses, 1), Progress::GetHexColor(CustomerLook::color_shade[static_cast<std::size_t>(pc.COLOR_FRAME)]));
        // Type 1 means the gems and any other value the earrings. Each has its own colour list and
        // its own index, so the choice is made again for the colour.
        GameObject* jewellery = pc.EARING_TYPE == 1 ? c->gems : c->earings;
        EXPECT_TRUE(jewellery->activeSelf());
        const char* jewel = pc.EARING_TYPE == 1 ? CustomerLook::color_gems[static_cast<std::size_t>(pc.COLOR_GEMS)]
                                                : CustomerLook::color_earing[static_cast<std::size_t>(pc.COLOR_EARING)];
        EXPECT_EQ(colourOf(jewellery->child(0)), Progress::GetHexColor(jewel));
        EXPECT_EQ(colourOf(jewellery->child(1)), Progress::GetHexColor(jewel));
        const auto bag = static_cast<std::size_t>(pc.COLOR_HANDBAG);
        // One index picks from three lists, and the material slots run top, bottom, middle;
        // swapping the last two would compare the wrong parts.
        EXPECT_EQ(colourOf(c->handBag, 0), Progress::GetHexColor(CustomerLook::handbagTop[bag]));
        EXPECT_EQ(colourOf(c->handBag, 1), Progress::GetHexColor(CustomerLook::handbagBot[bag]));
        EXPECT_EQ(colourOf(c->handBag, 2), Progress::GetHexColor(CustomerLook::handbagMid[bag]));
        EXPECT_EQ(colourOf(c->scarf), Progress::GetHexColor(CustomerLook::color_scarf[static_cast<std::size_t>(pc.COLOR_SCARF)]));
    }
}

// Plays a whole visit for each combination and reads the outcome through ShownLook(). An extension
// replaces both the cut and the accessory, free painting swaps the cut for its free-paint variant,
// and the prop stays in every case. So extension 3 with accessory 4 and prop 2 ends as no hair,
// accessory -1, extension 3 and prop 2.
TEST(Character, FinishedLookFollowsExtensionAccessoryPropAndFreePainting) {
    struct Case {
        // Indices into the character's lists, with -1 for nothing chosen.
        int extension, accessory, prop;
        bool freePaint;
        const char* hair; // shown final hair, "" for none
        int shownAccessory, shownExtension;
        bool straight = true; // arrived in straight hair, else in messy hair
    };
    // Rows with a trailing false arrive in messy hair. Two of them repeat choices from earlier
    // rows, since the way a customer arrived must not change how they leave.
    const Case cases[] = {
        {-1, -1, -1, false, "UC", -1, -1}, {-1, 4, -1, false, "UC", 4, -1},  {-1, 4, 2, false, "UC", 4, -1},
        {3, 4, 2, false, "", -1, 3},       {3, -1, -1, false, "", -1, 3},    {-1, 4, 5, true, "UC_freePaint", 4, -1},
        {-1, -1, -1, true, "UC_freePaint", -1, -1},
        {3, 4, 2, true, "", -1, 3},        {-1, 4, 2, false, "UC", 4, -1, false}, {3, 4, 2, false, "", -1, 3, false},
        {-1, -1, 5, true, "UC_freePaint", -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.extension) + "/" + std::to_string(c.accessory) + "/" + std::to_string(c.prop) + "/" +
                     std::to_string(c.freePaint) + "/" + std::to_string(c.straight));
        CustomerRequest r;
        r.hairCut = HairCut::UC;
        r.isStraightHair = c.straight;
        CustomerFixture f(r);
        Character* ch = f.customer();
        // Proves that the messy hair was on at first, so that finding it off at the end means the
        // visit removed it.
        if (!c.straight) {
            ASSERT_TRUE(ch->messyHair[static_cast<std::size_t>(ch->currMessyHairIndex)]->activeSelf());
        }
        f.start();
        PlayPhasesControl& pc = *f.phases();
        // Set once the visit has begun and before its phases are played, in place of a player's
        // own choices. finish() is no use here, because it calls start() itself and leaves no
        // moment in between.
        pc.SELECTED_EXTENSION = c.extension;
        pc.SELECTED_ACCESSORY = c.accessory;
        pc.SELECTED_HAIR_PROPS = c.prop;
        InputManager::mInstance->isFreePainting = c.freePaint ? 1 : 0;
        // The washing step's finished hair, whose material free-painted customers wear.
        GameObject* finalHair = f.engine().createObject("FinalHair");
        // Kept in a local so the same material object can be recognised on the free-painted hair
        // later; the comparison is by pointer.
        const MaterialPtr finalMat = Material::create("Shader Graphs/HairNew_v0.3");
        finalHair->addComponent<MeshRenderer>()->setSharedMaterial(finalMat);
        pc._washingStep->_finalHair = finalHair;
        f.playAllPhases();
        for (int guard = 0; guard < 10 && f.rewards()->CurrentPhase(); ++guard) f.rewards()->_OnPhaseComplete();

        const Character::Look look = ch->ShownLook();
        EXPECT_EQ(look.hair, c.hair);
        EXPECT_EQ(look.accessory, c.shownAccessory);
        EXPECT_EQ(look.extension, c.shownExtension);
        EXPECT_EQ(look.prop, c.prop) << "the prop shows in every case";
        GameObject* fore = ch->forehead[static_cast<std::size_t>(pc.CURR_FOREHEAD)];
        // The forehead piece goes with the plain cut only, so an extension or free painting must
        // turn it off.
        EXPECT_EQ(fore->activeSelf(), c.extension < 0 && !c.freePaint);
        if (c.extension >= 0) {
            EXPECT_FALSE(ch->SC->activeSelf());
            // Extension 3 takes the material of strand 0. Extension 0 differs and has a test of
            // its own.
            EXPECT_EQ(ch->extensions[static_cast<std::size_t>(c.extension)]->getComponent<Renderer>()->sharedMaterial(),
                      StraightStrandMaterial(pc, 0));
        } else if (c.freePaint) {
            EXPECT_EQ(ch->UC_freePaint->getComponent<Renderer>()->sharedMaterial(), finalMat);
            EXPECT_FLOAT_EQ(finalMat->getFloat("_Shininess"), 0.5f);
            EXPECT_FALSE(ch->SC->activeSelf());
        } else {
            EXPECT_FALSE(ch->SC->activeSelf()) << "the straight arriving hair makes way for the cut";
            // Group g of the cut wears strand material g, so the six groups can differ in colour;
            // the forehead piece shares strand 0.
            for (int g = 0; g < 6; ++g)
                for (Renderer* m : ch->UC->child(static_cast<std::size_t>(g))->getComponentsInChildren<Renderer>(true))
                    EXPECT_EQ(m->sharedMaterial(), StraightStrandMaterial(pc, g));
            EXPECT_EQ(fore->getComponent<Renderer>()->sharedMaterial(), StraightStrandMaterial(pc, 0));
        }
        for (GameObject* m : ch->messyHair) EXPECT_FALSE(m->activeSelf());
        // The flag hangs on a static instance and not on the fixture, so it is put back before the
        // next case.
        InputManager::mInstance->isFreePainting = 0;
    }
}

// Extension 0 is the exception to the rule in the test above: it wears strand material 1, not 0.
TEST(Character, FirstExtensionTakesTheSecondStrandsColour) {
    CustomerFixture f(CustomerRequest{});
    Character* ch = f.customer();
    f.start();
    f.phases()->SELECTED_EXTENSION = 0;
    f.playAllPhases();
    for (int guard = 0; guard < 10 && f.rewards()->CurrentPhase(); ++guard) f.rewards()->_OnPhaseComplete();
    // Without this check two null materials would compare equal and the test would pass with
    // nothing shown.
    ASSERT_TRUE(StraightStrandMaterial(*f.phases(), 1));
    EXPECT_EQ(ch->extensions[0]->getComponent<Renderer>()->sharedMaterial(), StraightStrandMaterial(*f.phases(), 1));
}

// The turning figure is a separate object with its own wardrobe, so its pieces must be picked
// again from the indices in PlayPhasesControl. It is looked up after the last play phase and
// before the rewards are completed, because it is gone after them.
TEST(TurningCharacter, RebuildsTheCustomersLookFromTheRecordedDraws) {
    for (bool vip : {false, true}) {
        SCOPED_TRACE(vip);
        CustomerRequest r;
        r.hairCut = HairCut::VC;
        r.isTrimming = 1; // a phase to stay in while the choices are made
        CustomerFixture f(r, vip);
        f.start();
        PlayPhasesControl& pc = *f.phases();
        pc.SELECTED_ACCESSORY = 1;
        pc.SELECTED_HAIR_PROPS = 3;
        f.playAllPhases();
        auto* t = f.engine().findObjectOfType<TurningCharacter>();
        ASSERT_TRUE(t) << "the celebration shows the turning figure";
        EXPECT_TRUE(t->dresses[static_cast<std::size_t>(pc.CURR_DRESS_NO)]->activeSelf());
        // The expected cut comes from Progress and not from the request, as the figure must follow
        // the haircut recorded there.
        ASSERT_EQ(t->currHair, Progress::Instance().CURRENT_HAIRCUT() == HairCut::UC ? t->UC : t->VC);
        EXPECT_TRUE(t->currHair->activeSelf());
        EXPECT_FALSE(t->SC->activeSelf());
        EXPECT_TRUE(t->foreHead[static_cast<std::size_t>(pc.CURR_FOREHEAD)]->activeSelf());
        EXPECT_TRUE(t->accessories[1]->activeSelf());
        EXPECT_TRUE(t->hairProps[3]->activeSelf());
        EXPECT_EQ(t->handBag->activeSelf(), vip);
        EXPECT_EQ(t->scarf->activeSelf(), vip);
        if (vip) {
            GameObject* glasses = t->sunglasses[static_cast<std::size_t>(pc.SUNGLASSES_NO)];
            EXPECT_TRUE(glasses->activeSelf());
            // The turning figure's lenses follow the sunglasses drawn.
            EXPECT_EQ(colourOf(glasses, 1),
                      Progress::GetHexColor(CustomerLook::color_shade[static_cast<std::size_t>(pc.SUNGLASSES_NO)]));
            GameObject* jewellery = pc.EARING_TYPE == 1 ? t->gems : t->earings;
            EXPECT_TRUE(jewellery->activeSelf());
            const char* jewel = pc.EARING_TYPE == 1 ? CustomerLook::color_gems[static_cast<std::size_t>(pc.COLOR_GEMS)]
                                                    : CustomerLook::color_earing[static_cast<std::size_t>(pc.COLOR_EARING)];
            for (std::size_t stone : {0u, 1u}) EXPECT_EQ(colourOf(jewellery->child(stone)), Progress::GetHexColor(jewel)) << stone;
        }
        for (int guard = 0; guard < 10 && f.rewards()->CurrentPhase(); ++guard) f.rewards()->_OnPhaseComplete();
        // A frame passes before the search, which takes in inactive objects too, so merely hiding
        // the figure would not be enough.
        f.runner.step();
        EXPECT_FALSE(f.engine().findObjectOfType<TurningCharacter>(true)) << "gone with the rewards";
    }
}

// Style and colour are switched independently, so each fallback is seen with the other part both
// present and absent. A style left out shows defaultStyle and a colour left out shows white,
// though the request still holds Ombre and Pink.
TEST(CustomerRequestPopup, OpenStyleShowsTheDefaultPictureAndOpenColourShowsWhite) {
    struct Case {
        bool style, colour;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        CustomerRequest r;
        r.hairStyle = HairStyle::Ombre;
        r.hairColor = HairColor::Pink;
        r.isStyleInRequest = c.style;
        r.isColorInRequest = c.colour;
        CustomerFixture f(r);
        auto* bubble = f.engine().findObjectOfType<CustomerRequestPopup>(true);
        ASSERT_TRUE(bubble);
        // Switching the bubble off and on opens it afresh, so the pictures checked are those of a
        // new opening.
        bubble->gameObject()->setActive(false);
        bubble->gameObject()->setActive(true);
        EXPECT_EQ(bubble->img_style->sprite,
                  c.style ? Resources::load<Sprite>("Prefab/Hair/_Styles/Ombre") : bubble->defaultStyle);
        EXPECT_EQ(bubble->img_color->color, c.colour ? Progress::GetHairHexColor(HairColor::Pink) : Color::white());
    }
}

// The report's look is what the figure wears walking out, and that is what the visit chose.
TEST(Character, AutoplayReportsTheLookTheVisitChose) {
    GameRunner runner(GameRunner::Options::seeded(9, {}, "ready"));
    runner.boot();
    AutoPlayer player(runner, {10, true});
    struct Chosen {
        int accessory, extension, prop;
        HairCut cut;
        bool freePainted;
    };
    std::vector<Chosen> chosen;
    Subscriptions subs;
    // The splash needs these frames to bring in the main scene; before that there is no phases
    // control to subscribe to.
    runner.step();
    runner.step();
    auto* phases = runner.engine().findObjectOfType<PlayPhasesControl>(true);
    ASSERT_TRUE(phases);
    // Copies the choices at the moment the play phases end, because the next visit uses the same
    // control again.
    subs.add(phases->OnAllPhasesComplete.add([&] {
        chosen.push_back({phases->SELECTED_ACCESSORY, phases->SELECTED_EXTENSION, phases->SELECTED_HAIR_PROPS,
                          Progress::Instance().CURRENT_HAIRCUT(),
                          InputManager::mInstance && InputManager::mInstance->isFreePainting == 1});
    }));
    std::vector<nlohmann::json> looks;
    ASSERT_TRUE(player.run([&](const AutoPlayer::Visit& v) { looks.push_back(v.extra.value("look", nlohmann::json())); }))
        << player.error();
    // The two lists are filled from different places, one entry a visit, so index i means the same
    // visit in both only if their sizes agree.
    ASSERT_EQ(chosen.size(), looks.size());
    int extensions = 0, accessories = 0, props = 0;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const nlohmann::json& look = looks[i];
        const Chosen& c = chosen[i];
        SCOPED_TRACE(i);
        // The report writes null where the control holds -1, so 4 stays 4 and -1 becomes null.
        auto orNull = [](int v) { return v >= 0 ? nlohmann::json(v) : nlohmann::json(); };
        EXPECT_EQ(look["extension"], orNull(c.extension));
        // An extension hides the accessory, so accessory 4 chosen together with extension 3 is
        // expected as null.
        EXPECT_EQ(look["accessory"], orNull(c.extension >= 0 ? -1 : c.accessory));
        EXPECT_EQ(look["prop"], orNull(c.prop));
        // Free-painted hair (levels 1 and 2 always) is worn as the cut's free-paint variant.
        const std::string hair = std::string(EnumName(c.cut)) + (c.freePainted ? "_freePaint" : "");
        // A free-painted UC is expected as UC_freePaint, and with an extension there is no hair to
        // report at all.
        EXPECT_EQ(look["hair"], c.extension >= 0 ? nlohmann::json() : nlohmann::json(hair));
        // Counts how often each choice was made. Were one of them never made, its comparisons
        // would only have matched null with null, so the totals must be above zero.
        extensions += c.extension >= 0;
        accessories += c.accessory >= 0;
        props += c.prop >= 0;
    }
    EXPECT_GT(extensions, 0);
    EXPECT_GT(accessories, 0);
    EXPECT_GT(props, 0);
}

} // namespace
} // namespace tressel::testing
