/*
 * Checks how renderers share, copy and release materials, and how blend shape weights are stored.
 * Reading the shared material hands out the common object, while the first request for an own
 * material swaps in a private copy that later reads of either kind return. Pointer comparisons
 * tell the two cases apart, and use counts show who still holds a material.
 */
#include "platform/Engine.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

struct RendererFixture : ::testing::Test {
    Engine engine;
    MaterialPtr hair = Material::create("Shader Graphs/HairNew_v0.3_opaque");

    // Each call makes a new object, so two renderers given the same pointer share one material.
    template <class R = MeshRenderer>
    R* renderer(const char* name, MaterialPtr m) {
        auto* r = engine.createObject(name)->addComponent<R>();
        r->setSharedMaterial(std::move(m));
        return r;
    }
};

TEST_F(RendererFixture, SharedMaterialIsSeenByAllAndOwnMaterialIsCopiedOnce) {
    hair->setName("Hair");
    hair->setFloat("_Shininess", 0.5f);
    MeshRenderer* a = renderer("a", hair);
    MeshRenderer* b = renderer("b", hair);

    a->sharedMaterial()->setColor("_BaseColor", Color(1, 0, 0));
    EXPECT_EQ(b->sharedMaterial()->getColor("_BaseColor"), Color(1, 0, 0)) << "shared: one material for both";

    const MaterialPtr own = a->material();
    ASSERT_TRUE(own);
    EXPECT_NE(own, hair);
    EXPECT_EQ(own->shader(), hair->shader());
    EXPECT_EQ(own->getFloat("_Shininess"), 0.5f) << "the copy starts with every property";
    EXPECT_EQ(a->material(), own) << "copied once";
    EXPECT_EQ(a->sharedMaterial(), own) << "later reads see the copy";
    EXPECT_TRUE(a->ownsMaterial());

    own->setFloat("_Shininess", 0.9f);
    EXPECT_EQ(b->sharedMaterial(), hair);
    EXPECT_EQ(hair->getFloat("_Shininess"), 0.5f) << "the others keep the original";

    // A new shared material replaces the private copy; asking again copies the new one.
    a->setSharedMaterial(hair);
    EXPECT_FALSE(a->ownsMaterial());
    EXPECT_EQ(a->sharedMaterial(), hair);
    // The old copy is still held by own, so the new one cannot reuse its address and comparing
    // pointers is meaningful.
    EXPECT_NE(a->material(), own);

    // Given as own, a material is taken as it is.
    const MaterialPtr mine = Material::create("Shader Graphs/HairShader_AlphaClip");
    b->setMaterial(mine);
    EXPECT_EQ(b->material(), mine);
}

TEST_F(RendererFixture, SlotsAreCopiedEachOnceAndMissingSlotsReadAsNone) {
    auto* r = engine.createObject("r")->addComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(r->material()) << "no slot: no material and no copy";
    EXPECT_FALSE(r->sharedMaterial());

    const MaterialPtr second = Material::create("s");
    r->setSharedMaterials({hair, nullptr, second});
    // Copies are made slot by slot, and the null in the middle keeps its place, so indexes still
    // match the shared list.
    const auto owns = r->materials();
    ASSERT_EQ(owns.size(), 3u);
    EXPECT_NE(owns[0], hair);
    EXPECT_FALSE(owns[1]) << "an empty slot stays empty";
    EXPECT_NE(owns[2], second);
    EXPECT_EQ(r->materials(), owns);
    EXPECT_EQ(r->materialAt(2), owns[2]);
    EXPECT_FALSE(r->materialAt(3));
    EXPECT_FALSE(r->sharedMaterialAt(7));
}

TEST_F(RendererFixture, MaterialsTakenFromARendererOutliveItsObject) {
    MeshRenderer* r = renderer("strand", hair);
    hair.reset(); // the renderer is now the only holder
    // This swaps the renderer's reference from the original to the copy, which then has two
    // holders until the object goes.
    MaterialPtr kept = r->material();
    kept->setFloat("_Opacity", 1.0f);
    engine.destroy(r->gameObject());
    // The count checked below falls to 1 only when the destroyed renderer has given up its
    // reference.
    engine.flushDestroyed();
    EXPECT_EQ(kept->getFloat("_Opacity"), 1.0f);
    EXPECT_EQ(kept.use_count(), 1);
}

TEST(SkinnedMeshRenderer, BlendShapeWeightsByIndexWithinTheMesh) {
    Engine engine;
    auto* r = engine.createObject("strand")->addComponent<SkinnedMeshRenderer>();
    // The valid indexes become 0 to 2, so the weights set at 3 and -1 further down have no slot.
    r->blendShapeCount = 3;
    r->setBlendShapeWeight(1, 42.0f);
    r->setBlendShapeWeight(2, 103.0f);
    EXPECT_EQ(r->getBlendShapeWeight(0), 0.0f);
    EXPECT_EQ(r->getBlendShapeWeight(1), 42.0f);
    EXPECT_EQ(r->getBlendShapeWeight(2), 103.0f) << "a lift overshoots 100 by a step before it stops";
    // Outside the mesh or not a number: ignored, and reads as 0.
    r->setBlendShapeWeight(3, 5.0f);
    r->setBlendShapeWeight(-1, 5.0f);
    // A rejected value leaves the stored one alone: index 1 goes on reading 42, not 0.
    r->setBlendShapeWeight(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(r->getBlendShapeWeight(3), 0.0f);
    EXPECT_EQ(r->getBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(r->getBlendShapeWeight(1), 42.0f);
}

} // namespace
} // namespace tressel
