/*
 * Checks the hair textures and hair-cut templates that are loaded by path, and the texel counter
 * that ties the two together. The last test pins countHairTexels on a tiny hand-made image; the
 * template test relies on it to compare the stored strand counters with the Messy and Straight
 * textures. The texture test looks at pixels and compares them with the colour that Progress
 * reports. Both content tests build a LevelFixture before they load anything, and assert the
 * loaded pointers before going through them.
 */
#include "HairContent.h"
#include "LevelFixture.h"

#include "hair/HairData.h"
#include "platform/Animator.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tressel {
namespace {

using testing::LevelFixture;

constexpr const char* kFolders[] = {"Messy", "Straight", "CutPartMessy", "CutPartStraight"};

TEST(HairContent, TwentyBaseColourTexturesHoldHairShadedInTheirBaseColour) {
    LevelFixture f(1);
    for (const char* folder : kFolders)
        for (int c = 0; c < EnumCount<BaseColor>; ++c) {
            const auto color = static_cast<BaseColor>(c);
            const std::string path = "Prefab/Hair/BaseColors/" + std::string(folder) + "/" + std::string(EnumName(color));
            const Texture* t = Resources::load<Texture>(path);
            ASSERT_NE(t, nullptr) << path;
            ASSERT_TRUE(t->hasTexels()) << path;
            EXPECT_EQ(t->width, kHairTextureSize);
            EXPECT_EQ(t->height, kHairTextureSize);
            // The tips of a plain column show the base colour itself.
            const Color base = Progress::GetBaseHairHexColor(color);
            bool found = false;
            // Column 1 is searched from the highest row down and the search ends at the first
            // texel with any alpha, so one texel per texture is compared with the base colour.
            for (int y = t->height - 1; y >= 0 && !found; --y) {
                const Rgba8 texel = t->texel(1, y);
                if (texel.a == 0) continue;
                found = true;
                // The expected brightness climbs linearly from 0.75 at row 0 to 1.0 at row
                // kHairTextureSize - 1. A base red of 0.8 gives 153 at row 0 and 204 at the last
                // row; the tolerance of 1 leaves room for rounding to whole bytes.
                const float shade = 0.75f + 0.25f * static_cast<float>(y) / (kHairTextureSize - 1);
                EXPECT_NEAR(texel.r, base.r * shade * 255.0f, 1.0f) << path;
                EXPECT_NEAR(texel.g, base.g * shade * 255.0f, 1.0f) << path;
                EXPECT_NEAR(texel.b, base.b * shade * 255.0f, 1.0f) << path;
            }
            // Without this a column with no hair in it would pass, as no colour would have been
            // compared.
            EXPECT_TRUE(found) << path;
        }
}

TEST(HairContent, EveryHairTemplateHasItsMeshesPathAndCountersFromTheTextures) {
    LevelFixture f(1);
    const Texture* messy = Resources::load<Texture>("Prefab/Hair/BaseColors/Messy/Color1");
    const Texture* straight = Resources::load<Texture>("Prefab/Hair/BaseColors/Straight/Color1");
    ASSERT_TRUE(messy && straight);
    // Every base colour of a kind has the same hair texels, so the counters hold whichever is used.
    for (const char* kind : {"Messy", "Straight"}) {
        const Texture* first = Resources::load<Texture>(std::string("Prefab/Hair/BaseColors/") + kind + "/Color1");
        for (int c = 1; c < EnumCount<BaseColor>; ++c) {
            const Texture* t = Resources::load<Texture>(std::string("Prefab/Hair/BaseColors/") + kind + "/" +
                                                        std::string(EnumName(static_cast<BaseColor>(c))));
            // The two ranges meet at kHairTopRows, so together they cover the whole height and a
            // texel that moves from one part to the other is noticed.
            EXPECT_EQ(countHairTexels(*t, 0, kHairTopRows), countHairTexels(*first, 0, kHairTopRows));
            EXPECT_EQ(countHairTexels(*t, kHairTopRows, t->height), countHairTexels(*first, kHairTopRows, t->height));
        }
    }
    int templates = 0;
    for (const char* folder : {"Prefab/Hair/HairCut/Type1/", "Prefab/Hair/HairCut/Type2/"})
        for (int c = 0; c < EnumCount<HairCut>; ++c) {
            const std::string path = folder + std::string(EnumName(static_cast<HairCut>(c)));
            GameObject* o = f.engine().instantiate(path, f.phases()->hairHolder);
            ASSERT_NE(o, nullptr) << path;
            ++templates;
            HairData* h = o->getComponent<HairData>();
            ASSERT_NE(h, nullptr) << path;
            for (GameObject* mesh : {h->messyHair, h->straightHair}) {
                ASSERT_NE(mesh, nullptr) << path;
                ASSERT_EQ(mesh->childCount(), 6u) << path;
                for (GameObject* strand : mesh->children()) {
                    auto* r = strand->getComponent<SkinnedMeshRenderer>();
                    ASSERT_NE(r, nullptr) << path;
                    EXPECT_GE(r->blendShapeCount, 3) << "lift blend shapes 1 and 2";
                    EXPECT_NE(r->sharedMaterial(), nullptr);
                }
                for (std::size_t i = 1; i < mesh->childCount(); ++i)
                    EXPECT_NE(mesh->child(i)->getComponent<Renderer>()->sharedMaterial(),
                              mesh->child(0)->getComponent<Renderer>()->sharedMaterial())
                        << "each strand has a material of its own";
            }
            for (GameObject* trim : {h->trimHairMessy.get(), h->trimHairStraight.get()}) {
                ASSERT_NE(trim, nullptr) << path;
                EXPECT_NE(trim->getComponent<SkinnedMeshRenderer>(), nullptr);
                ASSERT_GE(trim->childCount(), 2u) << path;
                // Ends at x 0.25 and -0.25, for instance, are 0.5 apart and pass; ends above one
                // another give 0 and fail, however far the path swings in between.
                EXPECT_GT(std::fabs(trim->children().front()->position().x - trim->children().back()->position().x), 0.1f)
                    << path << ": the path must be measurable across";
            }
            for (GameObject* plain : {h->staticPatchHair, h->freePaint, h->freePaintStraightHair, h->freePaintStraightning1,
                                      h->freePaintStraightning2})
                ASSERT_TRUE(plain && plain->getComponent<MeshRenderer>()) << path;
            for (GameObject* outline : {h->outlineTop, h->outlineBot, h->outlineFull, h->outlineTopStraight,
                                        h->outlineBotStraight, h->outlineFullStraight})
                EXPECT_NE(outline, nullptr) << path;
            ASSERT_NE(h->blinkingLine, nullptr);
            EXPECT_NE(h->blinkingLine->getComponent<Animator>(), nullptr);
            // One counter per strand child asserted above. All six are expected to be equal
            // because every strand is measured against the same texture.
            for (std::size_t i = 0; i < 6; ++i) {
                EXPECT_EQ(h->topStrandCntr[i], countHairTexels(*messy, 0, kHairTopRows)) << path;
                EXPECT_EQ(h->bottomStrandCntr[i], countHairTexels(*messy, kHairTopRows, messy->height)) << path;
                EXPECT_EQ(h->topStrandStraightCntr[i], countHairTexels(*straight, 0, kHairTopRows)) << path;
                EXPECT_EQ(h->bottomStrandStraightCntr[i], countHairTexels(*straight, kHairTopRows, straight->height)) << path;
                // Equality alone would also hold for a texture without hair in its top rows, where
                // both sides are 0.
                EXPECT_GT(h->topStrandCntr[i], 0);
            }
            f.engine().destroy(o);
        }
    // Two folders times six cuts. A new HairCut value changes the total, so this number has to
    // follow the enum.
    EXPECT_EQ(templates, 12);
}

TEST(HairContent, CountingHairTexelsSeesAlphaOnlyAndStaysInsideTheImage) {
    Texture t;
    t.allocate(4, 3);
    t.setTexel(0, 0, {0, 0, 0, 1});
    t.setTexel(3, 2, {255, 255, 255, 255});
    t.setTexel(2, 1, {255, 255, 255, 0}); // coloured but see-through: not hair
    t.setTexel(9, 9, {1, 1, 1, 1});       // outside: ignored
    EXPECT_EQ(countHairTexels(t, 0, 3), 2);
    // Starting at row 1 drops the texel at (0, 0) and leaves only the one at (3, 2).
    EXPECT_EQ(countHairTexels(t, 1, 3), 1);
    // Bounds beyond the image are cut back to its rows 0 to 2, so the result equals that of the
    // full range.
    EXPECT_EQ(countHairTexels(t, -5, 99), 2);
    EXPECT_EQ(t.texel(-1, 0), Rgba8{});
    Texture empty;
    EXPECT_FALSE(empty.hasTexels());
    EXPECT_EQ(countHairTexels(empty, 0, 10), 0);
}

} // namespace
} // namespace tressel
