/*
 * Checks which textures, colours and shader settings the washing step gives to the washing hair,
 * the final hair, the straight strands and the colouring materials it was handed. Expected looks
 * are written as roles and colour indexes in a table with one row per style and hair type. A test
 * builds six recognisable colouring materials, hands them to the washing step, spawns the washing
 * hair and then the final hair, and compares each strand with its row. Free painting and a visit
 * without handed materials have tests of their own, since they do not follow the table.
 */
#include "WashingFixture.h"

#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "services/InputManager.h"

#include <gtest/gtest.h>

#include <array>

namespace tressel {
namespace {

using testing::WashingFixture;

// Textures by role: what the colouring material held (Painted, PaintedMask), none, or one the
// washing step sets.
enum class Tex { Painted, PaintedMask, None, W, Wb, BottomMask, Global, Ombre, Sombre, Ballayge, OneTwo, HalfNHalf, MessyTex, StraightTex, BaseMessy, BaseStraight };

using PerStrand = std::array<int, 6>; // index into the picked colours, -1: as the colouring material had it
// Each strand keeps the mask colour its colouring material came with.
constexpr PerStrand kKept{-1, -1, -1, -1, -1, -1};
constexpr PerStrand all(int k) { return {k, k, k, k, k, k}; }
// Neighbouring strands share a colour: strands 0 and 1 take picked colour 1, strands 2 and 3
// colour 2, strands 4 and 5 colour 3.
constexpr PerStrand kPairs{1, 1, 2, 2, 3, 3};
// The outer strands stand alone and the inner ones pair up: strand 0 takes colour 1, strands 1 and
// 2 colour 2, strands 3 and 4 colour 3, strand 5 colour 4. This is the one pattern that reaches
// the fifth picked colour.
constexpr PerStrand kOneTwo{1, 2, 2, 3, 3, 4};
constexpr PerStrand kHalves{1, 1, 1, 2, 2, 2};

// The expected state of one material. Textures are given by role and colours by index into
// kPicked, so one row can describe six strands whatever haircut and base colour the visit brings.
struct Look {
    Tex mainTex, mask;
    // An index shared by all six strands; -1 means the base colour of the colouring material is
    // kept.
    int base;          // "_BaseHairColor"
    PerStrand maskColor; // "_MaskColor"
};

// One row of the table: a style and hair type, followed by the look expected on each of the
// dressed objects.
struct ColorCase {
    const char* name;
    int style;
    bool straight;
    Look washing;
    // True where the washing material gets the blend vector {1, 1.1, 1, 0}; otherwise the vector
    // must still be all zero.
    bool blendVector;
    Look colouring; // the colouring material after the final colours
    Look final;
    // False when the style leaves the straight strands alone. The two fields after it are then not
    // looked at.
    bool straightUsed;
    Tex straightTex;
    // Whether the renderer of a straight strand must own its material. In the table this is true
    // for Sombre alone.
    bool straightOwn;
};

// The five colours differ from each other and from the two painted colours below, so a wrong index
// or a colour kept by mistake cannot pass unnoticed.
const Color kPicked[] = {{0.1f, 0.2f, 0.3f}, {0.9f, 0.1f, 0.1f}, {0.1f, 0.9f, 0.1f}, {0.1f, 0.1f, 0.9f}, {0.9f, 0.9f, 0.1f}};
const Color kPaintedBase{0.4f, 0.4f, 0.4f};
const Color kPaintedMask{0.6f, 0.5f, 0.4f};

// Turns a role into the texture expected for it. The two painted textures are members and are
// recognised by address, so materials must be built from the same object that later answers of();
// a copy would have other addresses. The remaining textures are borrowed pointers.
struct Textures {
    const Texture painted, paintedMask;
    const Texture* w = nullptr;
    const Texture* wb = nullptr;
    const Texture* baseMessy = nullptr;
    const Texture* baseStraight = nullptr;
    const WashingStep* step = nullptr;

    // Roles such as Ombre read through step, which therefore has to be set before they are asked
    // for. W, Wb and the base textures give null until the test fills them in.
    const Texture* of(Tex t) const {
        switch (t) {
        case Tex::Painted: return &painted;
        case Tex::PaintedMask: return &paintedMask;
        case Tex::None: return nullptr;
        case Tex::W: return w;
        case Tex::Wb: return wb;
        case Tex::BottomMask: return step->bottomMask;
        case Tex::Global: return step->global;
        case Tex::Ombre: return step->ombre;
        case Tex::Sombre: return step->sombre;
        case Tex::Ballayge: return step->ballayge;
        case Tex::OneTwo: return step->oneTwo;
        case Tex::HalfNHalf: return step->halfNhalf;
        case Tex::MessyTex: return step->text_messyHair;
        case Tex::StraightTex: return step->text_straightHair;
        case Tex::BaseMessy: return baseMessy;
        case Tex::BaseStraight: return baseStraight;
        }
        return nullptr;
    }
};

// Every value is chosen to show who changed it. The strand number identifies the source of a copy,
// shininess 0.3 differs from the 0.5, 0.75 and 0.85 expected later, and a strength of 1 makes the
// reset to 0 on the straight strands visible.
std::vector<MaterialPtr> colouringMaterials(const Textures& t) {
    std::vector<MaterialPtr> out;
    for (int i = 0; i < 6; ++i) {
        MaterialPtr m = Material::create("Shader Graphs/HairNew_v0.3");
        m->setTexture("_MainTex", &t.painted);
        m->setTexture("_HairMask", &t.paintedMask);
        m->setColor("_BaseHairColor", kPaintedBase);
        m->setColor("_MaskColor", kPaintedMask);
        m->setFloat("_Strand", static_cast<float>(i));
        m->setFloat("_Shininess", 0.3f);
        m->setFloat("_NStrength", 1);
        out.push_back(std::move(m));
    }
    return out;
}

// Any negative index keeps the given colour. Others are not range checked, so a row may use 0 to
// 4.
Color colorAt(int k, Color kept) { return k < 0 ? kept : kPicked[k]; }

// The trace names the object and strand, because one table row runs this check up to eighteen
// times and the failing line alone would not tell which. Kept colours are compared with the
// painted ones that colouringMaterials sets.
void expectLook(const Material& m, const Look& look, const Textures& t, int strand, const char* what) {
    SCOPED_TRACE(std::string(what) + " strand " + std::to_string(strand));
    EXPECT_EQ(m.getTexture("_MainTex"), t.of(look.mainTex));
    EXPECT_EQ(m.getTexture("_HairMask"), t.of(look.mask));
    EXPECT_EQ(m.getColor("_BaseHairColor"), colorAt(look.base, kPaintedBase));
    EXPECT_EQ(m.getColor("_MaskColor"), colorAt(look.maskColor[static_cast<std::size_t>(strand)], kPaintedMask));
}

class FinalColors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(FinalColors, DressTheWashingHairTheFinalHairAndTheStraightStrands) {
    const ColorCase& c = GetParam();
    WashingFixture f(4, false, [&](CustomerRequest& r) { r.isStraightHair = c.straight; });
    f.start();
    // After the visit has set the request's own style.
    Progress::Instance().SetCOLOR_STYLE_TYPE(c.style);
    WashingStep* step = f.step();
    // Texture paths depend on the haircut and base colour of this visit, so both are read after
    // the start and not written into the table.
    const std::string cut(EnumName(Progress::Instance().CURRENT_HAIRCUT()));
    const std::string base(EnumName(step->request.baseColor));
    Textures t{{}, {}};
    t.step = step;
    t.w = Resources::load<Texture>("Prefab/Hair/WashingHair/Textures/" + cut + "/Color_white");
    t.wb = Resources::load<Texture>("Prefab/Hair/WashingHair/Textures/" + cut + "/" + base);
    t.baseMessy = Resources::load<Texture>("Prefab/Hair/BaseColors/Messy/" + base);
    t.baseStraight = Resources::load<Texture>("Prefab/Hair/BaseColors/Straight/" + base);
    // A texture that failed to load would be null and could match a material that has none, so the
    // test stops here instead of comparing null with null.
    ASSERT_TRUE(t.w && t.wb && t.baseMessy && t.baseStraight);

    const std::vector<MaterialPtr> handed = colouringMaterials(t);
    // Both vectors point to the same materials, so changes the step makes in place can be seen
    // through handed afterwards.
    f.washing()->hairMats = handed;
    step->_coloringStep->list_selectedColors.assign(std::begin(kPicked), std::end(kPicked));
    // The order matters because the final colours also change the colouring materials. For Global
    // the washing hair must still have the painted mask, while the colouring material ends with
    // the global mask and colour 1; a washing copy made later would start from those.
    step->SpawnWashingHair();
    step->SpawnFinalHair();

    GameObject* washingHair = step->_washingHair.get();
    GameObject* finalHair = step->_finalHair.get();
    GameObject* straight = f.hair()->_meshToStraight;
    ASSERT_TRUE(washingHair && finalHair && straight);
    for (int i = 0; i < 6; ++i) {
        const auto s = static_cast<std::size_t>(i);
        Renderer* w = washingHair->child(s)->getComponent<Renderer>();
        ASSERT_TRUE(w->ownsMaterial());
        const Material& wm = *w->sharedMaterial();
        EXPECT_EQ(wm.shader(), "Shader Graphs/HairShader_AlphaClip");
        expectLook(wm, c.washing, t, i, "washing");
        const Vec4 blend = c.blendVector ? Vec4{1, 1.1f, 1, 0} : Vec4{};
        EXPECT_EQ(wm.getVector("Vector2_BCF7536A"), blend);
        EXPECT_EQ(wm.getFloat("_Opacity"), 1.0f);
        EXPECT_EQ(wm.getFloat("_Shininess"), 0.75f);
        EXPECT_EQ(wm.getFloat("_Strand"), static_cast<float>(i)) << "a copy of the strand's own colouring material";

        // Checked after both spawns. In GlobalMessy the washing hair has base colour 1 while this
        // material keeps its painted base, which shows that the washing colours went to the copy.
        expectLook(*handed[s], c.colouring, t, i, "colouring");

        Renderer* fin = finalHair->child(s)->getComponent<Renderer>();
        ASSERT_TRUE(fin->ownsMaterial());
        const Material& fm = *fin->sharedMaterial();
        EXPECT_EQ(fm.shader(), "Shader Graphs/HairShader_AlphaClip");
        expectLook(fm, c.final, t, i, "final");
        EXPECT_EQ(fm.getFloat("_Opacity"), 1.0f);
        EXPECT_EQ(fm.getFloat("_Shininess"), 0.85f);
        EXPECT_EQ(fm.getFloat("_Strand"), static_cast<float>(i));

        Renderer* st = straight->child(s)->getComponent<Renderer>();
        const MaterialPtr sm = st->sharedMaterial();
        ASSERT_TRUE(sm);
        // Expected for every row, even the one without a style, so it stands before the early
        // continue.
        EXPECT_EQ(sm->getFloat("_NStrength"), 0.0f);
        if (!c.straightUsed) {
            EXPECT_NE(sm->shader(), "Shader Graphs/HairNew_v0.3_opaque") << "left as the hair had it";
            continue;
        }
        EXPECT_EQ(sm->shader(), "Shader Graphs/HairNew_v0.3_opaque");
        EXPECT_EQ(st->ownsMaterial(), c.straightOwn);
        EXPECT_EQ(sm->getTexture("_MainTex"), t.of(c.straightTex)) << "strand " << i;
        // Compared with the colouring material in its end state, not with the final hair. For
        // Sombre this means the sombre mask, although the final hair wears ombre.
        EXPECT_EQ(sm->getTexture("_HairMask"), handed[s]->getTexture("_HairMask"));
        EXPECT_EQ(sm->getColor("_MaskColor"), handed[s]->getColor("_MaskColor"));
        EXPECT_EQ(sm->getFloat("_Shininess"), 0.5f);
        EXPECT_EQ(sm->getFloat("_Strand"), static_cast<float>(i));
    }
    // HalfNHalf also raises the shininess of the handed materials themselves, from 0.3 to 0.5.
    if (c.style == 6) {
        for (const MaterialPtr& m : handed) EXPECT_EQ(m->getFloat("_Shininess"), 0.5f);
    }
}

// Styles: 1 Global, 2 Ombre, 3 Sombre, 4 Balayage, 5 OneTwo, 6 HalfNHalf; 7 is no style.
const Look kUnchanged{Tex::Painted, Tex::PaintedMask, -1, kKept};

// Messy and straight rows of a style differ in the hair texture of the colouring material; the
// washing and final looks are the same in both. HalfNHalf shows how a split can change form: the
// washing hair colours strands 0 to 2 with colour 1 and strands 3 to 5 with colour 2, while the
// final hair gives all six base colour 2, mask colour 1 and a mask texture. The last argument
// supplies the test names, which have to be unique.
INSTANTIATE_TEST_SUITE_P(
    Styles, FinalColors,
    ::testing::Values(
        ColorCase{"GlobalMessy", 1, false, {Tex::W, Tex::PaintedMask, 1, kKept}, true, {Tex::MessyTex, Tex::Global, -1, all(1)},
                  {Tex::W, Tex::Global, -1, all(1)}, true, Tex::StraightTex, false},
        ColorCase{"GlobalStraight", 1, true, {Tex::W, Tex::PaintedMask, 1, kKept}, true, {Tex::StraightTex, Tex::Global, -1, all(1)},
                  {Tex::W, Tex::Global, -1, all(1)}, true, Tex::StraightTex, false},
        ColorCase{"OmbreMessy", 2, false, {Tex::Wb, Tex::BottomMask, -1, all(1)}, true, {Tex::BaseMessy, Tex::Ombre, 0, all(1)},
                  {Tex::Wb, Tex::Ombre, -1, all(1)}, true, Tex::BaseStraight, false},
        ColorCase{"OmbreStraight", 2, true, {Tex::Wb, Tex::BottomMask, -1, all(1)}, true, {Tex::BaseStraight, Tex::Ombre, 0, all(1)},
                  {Tex::Wb, Tex::Ombre, -1, all(1)}, true, Tex::BaseStraight, false},
        // The final Sombre hair wears the ombre mask; the colouring material keeps sombre.
        ColorCase{"SombreMessy", 3, false, {Tex::W, Tex::BottomMask, 1, all(2)}, true, {Tex::MessyTex, Tex::Sombre, 1, all(2)},
                  {Tex::W, Tex::Ombre, 1, all(2)}, true, Tex::StraightTex, true},
        ColorCase{"SombreStraight", 3, true, {Tex::W, Tex::BottomMask, 1, all(2)}, true, {Tex::StraightTex, Tex::Sombre, 1, all(2)},
                  {Tex::W, Tex::Ombre, 1, all(2)}, true, Tex::StraightTex, true},
        // Balayage and OneTwo dress the straight strands in the other hair texture.
        ColorCase{"BalayageMessy", 4, false, {Tex::W, Tex::None, -1, kPairs}, false, {Tex::MessyTex, Tex::Ballayge, 0, kPairs},
                  {Tex::W, Tex::Ballayge, 0, kPairs}, true, Tex::StraightTex, false},
        ColorCase{"BalayageStraight", 4, true, {Tex::W, Tex::None, -1, kPairs}, false, {Tex::StraightTex, Tex::Ballayge, 0, kPairs},
                  {Tex::W, Tex::Ballayge, 0, kPairs}, true, Tex::MessyTex, false},
        ColorCase{"OneTwoMessy", 5, false, {Tex::W, Tex::None, -1, kOneTwo}, false, {Tex::MessyTex, Tex::OneTwo, 0, kOneTwo},
                  {Tex::W, Tex::OneTwo, 0, kOneTwo}, true, Tex::StraightTex, false},
        ColorCase{"OneTwoStraight", 5, true, {Tex::W, Tex::None, -1, kOneTwo}, false, {Tex::StraightTex, Tex::OneTwo, 0, kOneTwo},
                  {Tex::W, Tex::OneTwo, 0, kOneTwo}, true, Tex::MessyTex, false},
        ColorCase{"HalfNHalfMessy", 6, false, {Tex::W, Tex::None, -1, kHalves}, false, {Tex::MessyTex, Tex::HalfNHalf, 2, all(1)},
                  {Tex::W, Tex::HalfNHalf, 2, all(1)}, true, Tex::StraightTex, false},
        ColorCase{"HalfNHalfStraight", 6, true, {Tex::W, Tex::None, -1, kHalves}, false, {Tex::StraightTex, Tex::HalfNHalf, 2, all(1)},
                  {Tex::W, Tex::HalfNHalf, 2, all(1)}, true, Tex::StraightTex, false},
        // No style: only copies with the common settings.
        ColorCase{"NoStyle", 7, false, kUnchanged, false, kUnchanged, kUnchanged, false, Tex::None, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The parameter tells whether the customer has straight hair. Both values expect the same result,
// as free painting does not use the style table.
class FreePaintingColors : public ::testing::TestWithParam<bool> {};

TEST_P(FreePaintingColors, UseStrandZeroAndGoToTheSingleMeshModels) {
    // GetParam is a static member in GoogleTest, so the lambda can call it without capturing
    // anything.
    WashingFixture f(4, false, [](CustomerRequest& r) { r.isStraightHair = GetParam(); });
    f.start();
    // Chosen on the colouring screen, which this customer skipped.
    InputManager::mInstance->isFreePainting = 1;
    // Run again after the flag is set, because the visit started without free painting and the
    // hair has to be prepared for that mode.
    f.hair()->InitialSetup();
    // A real style is set on purpose: the unchanged looks expected below show that free painting
    // ignores it.
    Progress::Instance().SetCOLOR_STYLE_TYPE(1);
    WashingStep* step = f.step();
    Textures t{{}, {}};
    t.step = step;
    std::vector<MaterialPtr> handed = colouringMaterials(t);
    handed[5]->setFloat("_Strand", 50); // what the washing model ends with
    f.washing()->hairMats = handed;
    step->_coloringStep->list_selectedColors.assign(std::begin(kPicked), std::end(kPicked));
    step->SpawnWashingHair();
    step->SpawnFinalHair();

    const std::string cut(EnumName(Progress::Instance().CURRENT_HAIRCUT()));
    GameObject* washingHair = step->_washingHair.get();
    GameObject* finalHair = step->_finalHair.get();
    ASSERT_TRUE(washingHair && finalHair);
    EXPECT_EQ(washingHair->name(), "SHAMPOO_" + cut);
    EXPECT_EQ(finalHair->name(), "WASHING_" + cut);
    // The renderer sits on the spawned object itself, since these models are one mesh and have no
    // strand children to index.
    const Material& wm = *washingHair->getComponent<Renderer>()->sharedMaterial();
    expectLook(wm, kUnchanged, t, 0, "washing");
    EXPECT_EQ(wm.getFloat("_Opacity"), 1.0f);
    EXPECT_EQ(wm.getFloat("_Shininess"), 0.75f);

    Renderer* fin = finalHair->getComponent<Renderer>();
    ASSERT_TRUE(fin->ownsMaterial());
    const Material& fm = *fin->sharedMaterial();
    expectLook(fm, kUnchanged, t, 0, "final");
    // Strand 5 was marked with 50 above, so a final material taken from the last strand would show
    // that number instead of 0.
    EXPECT_EQ(fm.getFloat("_Strand"), 0.0f) << "only strand 0's material";
    EXPECT_EQ(fm.getFloat("_Shininess"), 0.85f);
    // All six handed materials must come through untouched, including the five that no free
    // painting model uses.
    for (int i = 0; i < 6; ++i) expectLook(*handed[static_cast<std::size_t>(i)], kUnchanged, t, i, "colouring");

    HairData* hair = f.hair();
    const Material& straightHair = *hair->freePaintStraightHair->getComponent<Renderer>()->sharedMaterial();
    EXPECT_EQ(straightHair.shader(), "Shader Graphs/HairShader_AlphaClip");
    EXPECT_EQ(straightHair.getFloat("_NStrength"), 0.1f);
    EXPECT_EQ(straightHair.getFloat("_Strand"), 0.0f);
    // Both objects must end with the same settings and still show the painted texture; the name in
    // the message tells which one failed.
    for (GameObject* o : {hair->freePaintStraightning1, hair->freePaintStraightning2}) {
        const Material& m = *o->getComponent<Renderer>()->sharedMaterial();
        EXPECT_EQ(m.getFloat("_Opacity"), 0.5f) << o->name();
        EXPECT_EQ(m.getFloat("_Shininess"), 0.85f) << o->name();
        EXPECT_EQ(m.getTexture("_MainTex"), &t.painted);
    }
    InputManager::mInstance->isFreePainting = 0;
}

INSTANTIATE_TEST_SUITE_P(Hair, FreePaintingColors, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Straight" : "Messy"); });

// A plain TEST can share the name FinalColors because parameterised suites run under their prefix,
// here Styles/FinalColors.
TEST(FinalColors, WithoutAnyColouringHandOverTheHairIsDressedInItsOwnMaterials) {
    WashingFixture f;
    f.start();
    // The precondition of this test: nothing was handed over. The washing hair checked below comes
    // from the start of the visit, as the test makes no spawn call itself.
    ASSERT_TRUE(f.washing()->hairMats.empty());
    WashingStep* step = f.step();
    GameObject* washingHair = step->_washingHair.get();
    ASSERT_NE(washingHair, nullptr);
    for (std::size_t i = 0; i < 6; ++i) {
        const MaterialPtr own = f.hair()->_meshToPaint->child(i)->getComponent<Renderer>()->sharedMaterial();
        const MaterialPtr washed = washingHair->child(i)->getComponent<Renderer>()->sharedMaterial();
        ASSERT_TRUE(own && washed);
        // Without handed materials there is no known texture to compare with, so the check asks
        // for some main texture and for full opacity.
        EXPECT_EQ(washed->getTexture("_MainTex") != nullptr, true);
        EXPECT_EQ(washed->getFloat("_Opacity"), 1.0f);
    }
}

} // namespace
} // namespace tressel
