/*
 * Checks how HairData dresses a customer's hair for the request: which meshes show, which textures
 * and materials they carry, where the trimming waypoints come from and which strand counters
 * answer. A test builds a HairFixture, whose callback edits the request before the level uses it,
 * then spawns a hair template and inspects the result. Spawning already runs the set-up, so some
 * tests change children or flags afterwards and call InitialSetup again. The request override, the
 * InputManager flag and the registered resources are shared state and must be in place before the
 * set-up that reads them.
 */
#include "LevelFixture.h"
#include "progression/ProgressTestAccess.h"

#include "hair/HairData.h"
#include "platform/Painting.h"
#include "platform/Renderer.h"
#include "services/InputManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace tressel {
namespace {

using testing::LevelFixture;

// A level whose next customer asks for the given request; cleared again when it goes.
struct HairFixture : LevelFixture {
    // The callback receives the request that progress would hand out next, so the fields a test
    // leaves alone keep their usual values. The lambda holds adjust by reference, which is valid
    // only while this constructor runs.
    explicit HairFixture(std::function<void(CustomerRequest&)> adjust, bool vip = false, int level = 4)
        : LevelFixture(level, vip, [&](Progress& p) {
              CustomerRequest r = p.GetNextCustomerRequest();
              adjust(r);
              ProgressTestAccess::OverrideNextCustomerRequest(r);
          }) {}
    // The override is static and not tied to this level, so leaving it set would hand this request
    // to the next test's customer.
    ~HairFixture() { ProgressTestAccess::OverrideNextCustomerRequest(std::nullopt); }

    // A fresh copy of the customer's hair template, set up at once.
    HairData* spawn(const char* path = "Prefab/Hair/HairCut/Type1/SC") {
        // If nothing can be instantiated the result is null, which the mesh test asserts on before
        // it uses the hair.
        GameObject* o = engine().instantiate(path, phases()->hairHolder);
        return o ? o->getComponent<HairData>() : nullptr;
    }
};

Renderer* rendererOf(GameObject* o) { return o ? o->getComponent<Renderer>() : nullptr; }
// Reads the shared material, the one the set-up is expected to change. The renderer is used
// without a check, so pass only objects that have one.
const Texture* mainTex(GameObject* o) { return rendererOf(o)->sharedMaterial()->getTexture("_MainTex"); }
const Texture* texture(const std::string& path) { return Resources::load<Texture>(path); }

// One request and its outcome: straight, trimming and vip go in, trimShown is what the trimming
// mesh must do.
struct MeshCase {
    const char* name;
    bool straight;
    int trimming;
    bool vip;
    bool trimShown;
};

class HairMeshes : public ::testing::TestWithParam<MeshCase> {};

TEST_P(HairMeshes, ShowTheMeshesTheRequestNeeds) {
    const MeshCase& c = GetParam();
    HairFixture f(
        [&](CustomerRequest& r) {
            r.isStraightHair = c.straight;
            r.isTrimming = c.trimming;
        },
        c.vip);
    HairData* h = f.spawn();
    ASSERT_NE(h, nullptr);
    // Both kinds are looked up, because the mesh of the kind not asked for must stay hidden even
    // when trimming is on.
    GameObject* trim = (c.straight ? h->trimHairStraight : h->trimHairMessy).get();
    GameObject* other = (c.straight ? h->trimHairMessy : h->trimHairStraight).get();
    EXPECT_EQ(h->_meshToTrim.get(), trim);
    EXPECT_EQ(trim->activeSelf(), c.trimShown);
    EXPECT_FALSE(other->activeSelf());
    EXPECT_EQ(h->_meshToPaint, c.straight ? h->straightHair : h->messyHair);
    EXPECT_TRUE(h->_meshToPaint->activeSelf());
    EXPECT_FALSE((c.straight ? h->messyHair : h->straightHair)->activeSelf());
    // The target of straightening is the straight hair for both kinds. For a straight request it
    // is therefore the same object as the mesh to paint.
    EXPECT_EQ(h->_meshToStraight, h->straightHair);
    EXPECT_FALSE(h->blinkingLine->activeSelf());
    EXPECT_TRUE(h->staticPatchHair->activeSelf());
    EXPECT_EQ(h->Location(), c.straight ? "Prefab/Hair/BaseColors/Straight/" : "Prefab/Hair/BaseColors/Messy/");
    EXPECT_EQ(h->LocationCutPart(),
              c.straight ? "Prefab/Hair/BaseColors/CutPartStraight/" : "Prefab/Hair/BaseColors/CutPartMessy/");
    // Unlike the two folders above, this one does not follow the hair kind: a messy request gets
    // the Straight folder here too.
    EXPECT_EQ(h->LocationStraight(), "Prefab/Hair/BaseColors/Straight/");
    // The waypoints are the trimming mesh's children, in order.
    ASSERT_EQ(h->positions.size(), trim->childCount());
    // The size assertion above keeps this loop from reading children that are not there. Comparing
    // pointers proves the order as well as the content.
    for (std::size_t i = 0; i < h->positions.size(); ++i) EXPECT_EQ(h->positions[i].get(), trim->child(i));
}

// The last case sets trimming to 0 and vip to true and still expects the mesh, so either one is
// enough to show it. With both off it stays hidden.
INSTANTIATE_TEST_SUITE_P(Requests, HairMeshes,
                         ::testing::Values(MeshCase{"MessyTrimmed", false, 1, false, true},
                                           MeshCase{"StraightTrimmed", true, 1, false, true},
                                           MeshCase{"MessyWithoutTrimming", false, 0, false, false},
                                           MeshCase{"StraightWithoutTrimming", true, 0, false, false},
                                           MeshCase{"VipWithoutTrimming", false, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The request asks for trimming, which would show the mesh on hair made in the first phase. Here
// the phase number is at least 1 before the spawn, and that alone must keep it hidden.
TEST(HairData, HairMadeAfterTheFirstPhaseNeverShowsItsTrimmingMesh) {
    HairFixture f([](CustomerRequest& r) { r.isTrimming = 1; });
    f.start();
    ASSERT_EQ(f.phases()->CurrentPhase(), PlayPhase::Trimming);
    f.phases()->_OnPhaseFinished();
    ASSERT_GE(f.phases()->CurrentPhaseNumber(), 1);
    HairData* h = f.spawn();
    EXPECT_FALSE(h->_meshToTrim->activeSelf());
}

TEST(HairData, ATrimmingMeshWithoutChildrenGivesNoWaypoints) {
    HairFixture f([](CustomerRequest& r) { r.isStraightHair = false; });
    HairData* h = f.spawn();
    // The loop walks a copy of the child list, so destroying a waypoint cannot disturb the
    // iteration.
    for (GameObject* w : std::vector<GameObject*>(h->trimHairMessy->children())) f.engine().destroy(w);
    // The set-up has to rebuild the waypoints from the mesh as it is now. Any kept from the first
    // run would point at destroyed objects.
    h->InitialSetup();
    EXPECT_TRUE(h->positions.empty());
}

// Two folders are in play for messy hair: the material shows CutPartMessy/Color3, while painting
// starts from Messy/Color3. The straight strands are textured as well, because the request
// includes ironing.
TEST(HairData, BaseColoursGoOnTheSharedMaterialsFromTheRequestsFolders) {
    HairFixture f([](CustomerRequest& r) {
        r.isStraightHair = false;
        r.isColoring = 1;
        r.isIroning = 1;
        r.baseColor = BaseColor::Color3;
    });
    HairData* h = f.spawn();
    for (int i = 0; i < HairData::kStrands; ++i) {
        GameObject* strand = h->messyHair->child(static_cast<std::size_t>(i));
        EXPECT_EQ(mainTex(strand), texture("Prefab/Hair/BaseColors/CutPartMessy/Color3"));
        EXPECT_FALSE(rendererOf(strand)->ownsMaterial()) << "no private copy is made";
        EXPECT_EQ(mainTex(h->straightHair->child(static_cast<std::size_t>(i))),
                  texture("Prefab/Hair/BaseColors/Straight/Color3"));
        const auto paintables = strand->getComponents<PaintableTexture>();
        // The second paintable is read by index below, so the count is asserted first.
        ASSERT_EQ(paintables.size(), 2u);
        EXPECT_EQ(paintables[0]->startingTexture, texture("Prefab/Hair/BaseColors/Messy/Color3"));
        EXPECT_EQ(paintables[1]->group, 1);
        EXPECT_EQ(paintables[1]->startingTexture, nullptr) << "other groups are left alone";
    }
    EXPECT_EQ(mainTex(h->_meshToTrim.get()), texture("Prefab/Hair/BaseColors/CutPartMessy/Color3"));
    EXPECT_EQ(mainTex(h->staticPatchHair), texture("Prefab/Hair/BaseColors/Messy/Color3"));
    // Free painting is off, so its mesh must not receive the base colour.
    EXPECT_EQ(mainTex(h->freePaint), nullptr);
}

// The counterpart of the test above: with isIroning at 0 the straight strands of a messy request
// are not given a base colour.
TEST(HairData, WithoutIroningTheStraightStrandsKeepTheirTexture) {
    HairFixture f([](CustomerRequest& r) {
        r.isStraightHair = false;
        r.isIroning = 0;
    });
    HairData* h = f.spawn();
    for (int i = 0; i < HairData::kStrands; ++i)
        EXPECT_EQ(mainTex(h->straightHair->child(static_cast<std::size_t>(i))), nullptr);
}

TEST(HairData, WithoutColouringEachStrandGetsAFreshOpaqueCopyOfItsMaterial) {
    HairFixture f([](CustomerRequest& r) {
        r.isStraightHair = true;
        r.isColoring = 0;
    });
    HairData* h = f.spawn();
    GameObject* strand = h->straightHair->child(2);
    // Spawning has already set the hair up once, so a different pointer after the next call shows
    // that each run makes a new copy instead of reusing the last one.
    const MaterialPtr before = rendererOf(strand)->sharedMaterial();
    h->InitialSetup();
    const MaterialPtr after = rendererOf(strand)->sharedMaterial();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->shader(), HairData::kOpaqueShader);
    // An equal shininess tells a copy with a changed shader from a blank new material.
    EXPECT_EQ(after->getFloat("_Shininess"), before->getFloat("_Shininess"));
    EXPECT_EQ(after->getTexture("_MainTex"), texture("Prefab/Hair/BaseColors/CutPartStraight/" +
                                                      std::string(EnumName(h->Request().baseColor))));
}

TEST(HairData, FreePaintingWithoutColouringGivesTheFreePaintMeshAnOpaqueMaterialAndNoTexture) {
    HairFixture f([](CustomerRequest& r) {
        r.isStraightHair = false;
        r.isColoring = 0;
        r.isIroning = 1;
    });
    HairData* h = f.spawn();
    const std::string strandShader = rendererOf(h->messyHair->child(0))->sharedMaterial()->shader();
    // The flag is raised only around the set-up and put back, because the InputManager instance is
    // shared. The spawn above still ran with free painting off, so this also covers switching an
    // existing hair over.
    InputManager::mInstance->isFreePainting = 1;
    h->InitialSetup();
    InputManager::mInstance->isFreePainting = 0;
    EXPECT_EQ(h->_meshToPaint, h->freePaint);
    EXPECT_TRUE(h->freePaint->activeSelf());
    EXPECT_FALSE(h->staticPatchHair->activeSelf()) << "messy free painting hides the patch";
    const MaterialPtr m = rendererOf(h->freePaint)->sharedMaterial();
    EXPECT_EQ(m->shader(), HairData::kOpaqueShader);
    EXPECT_EQ(m->getTexture("_MainTex"), nullptr);
    EXPECT_EQ(h->freePaint->getComponent<PaintableTexture>()->startingTexture, nullptr);
}

TEST(HairData, FreePaintingPaintsTheFreePaintMeshFromTheBaseColour) {
    HairFixture f([](CustomerRequest& r) {
        r.isStraightHair = true;
        r.isColoring = 1;
        r.baseColor = BaseColor::Color2;
    });
    // Here the flag is set before the spawn, since the set-up that spawning runs is the one under
    // test.
    InputManager::mInstance->isFreePainting = 1;
    HairData* h = f.spawn();
    InputManager::mInstance->isFreePainting = 0;
    EXPECT_EQ(h->_meshToPaint, h->freePaint);
    EXPECT_TRUE(h->staticPatchHair->activeSelf()) << "straight free painting keeps the patch";
    // The free paint mesh follows the same split as the strands: CutPartStraight for the material,
    // Straight for the texture that painting starts from.
    EXPECT_EQ(mainTex(h->freePaint), texture("Prefab/Hair/BaseColors/CutPartStraight/Color2"));
    EXPECT_EQ(h->freePaint->getComponent<PaintableTexture>()->startingTexture,
              texture("Prefab/Hair/BaseColors/Straight/Color2"));
}

TEST(HairData, AMissingBaseColourTextureSetsNone) {
    HairFixture f([](CustomerRequest& r) {
        r.isStraightHair = false;
        r.isColoring = 1;
        r.baseColor = BaseColor::Color5;
    });
    // Two ways to fail: the first resource is gone, the second exists but is text and so does not
    // load as a texture. The strand and trimming materials cover the first, the patch and the
    // starting texture the second.
    Resources::remove("Prefab/Hair/BaseColors/CutPartMessy/Color5");
    Resources::addText("Prefab/Hair/BaseColors/Messy/Color5", "not a texture");
    HairData* h = f.spawn();
    EXPECT_EQ(mainTex(h->messyHair->child(0)), nullptr);
    EXPECT_EQ(mainTex(h->_meshToTrim.get()), nullptr);
    EXPECT_EQ(mainTex(h->staticPatchHair), nullptr);
    EXPECT_EQ(h->messyHair->child(0)->getComponent<PaintableTexture>()->startingTexture, nullptr);
}

TEST(HairData, StrandCountersFollowTheRequestsHairKind) {
    for (bool straight : {false, true}) {
        HairFixture f([&](CustomerRequest& r) { r.isStraightHair = straight; });
        HairData* h = f.spawn();
        // All 24 values differ and none is 0, so a wrong array, a wrong index or a false
        // out-of-range answer would show. Index 2 gives 3 for messy hair and 23 for straight.
        h->topStrandCntr = {1, 2, 3, 4, 5, 6};
        h->bottomStrandCntr = {7, 8, 9, 10, 11, 12};
        h->topStrandStraightCntr = {21, 22, 23, 24, 25, 26};
        h->bottomStrandStraightCntr = {27, 28, 29, 30, 31, 32};
        EXPECT_EQ(h->ReturnTopStrandCntr(2), straight ? 23 : 3);
        EXPECT_EQ(h->ReturnBottomStrandCntr(5), straight ? 32 : 12);
        // Valid indices run from 0 to 5. The case 6 is the first one past the end, and anything
        // outside must give 0 instead of reading beyond the array.
        for (int bad : {-1, 6, 1000}) {
            EXPECT_EQ(h->ReturnTopStrandCntr(bad), 0);
            EXPECT_EQ(h->ReturnBottomStrandCntr(bad), 0);
        }
    }
}

} // namespace
} // namespace tressel
