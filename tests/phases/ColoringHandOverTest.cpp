#include "colouring/ColoringStep.h"
#include "phases/WashingState.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

// The six strand materials handed from colouring to washing stay whole after the coloured hair
// object is gone (a style pick or the next customer destroys it before washing reads them).
TEST(ColoringHandOver, WashingKeepsLiveMaterialsAfterTheHairIsDestroyed) {
    {
        Engine engine;
        auto* washing = engine.createObject("phases")->addComponent<WashingState>();
        GameObject* hair = engine.createObject("hair");
        GameObject* mesh = engine.createObject("mesh", hair);
        const MaterialPtr shared = Material::create("Shader Graphs/HairNew_v0.3_opaque");
        std::vector<MaterialPtr> handed;
        for (int i = 0; i < 6; ++i) {
            auto* r = engine.createObject("strand" + std::to_string(i), mesh)->addComponent<SkinnedMeshRenderer>();
            r->setSharedMaterial(shared);
            r->material()->setFloat("_Strand", static_cast<float>(i));
            handed.push_back(r->sharedMaterial());
        }
        ColoringStep::onColoringDone.raise(handed);
        handed.clear();

        engine.destroy(hair);
        engine.step();
        ASSERT_EQ(washing->hairMats.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(washing->hairMats[static_cast<std::size_t>(i)]);
            EXPECT_EQ(washing->hairMats[static_cast<std::size_t>(i)]->getFloat("_Strand"), static_cast<float>(i));
        }
    }
    ColoringStep::ResetShared();
}

} // namespace
} // namespace tressel
