#include "platform/Engine.h"
#include "platform/Painting.h"
#include "platform/Random.h"
#include "platform/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace tressel {
namespace {

constexpr Rgba8 kBase{100, 50, 20, 255};
constexpr Color kRed{1, 0, 0};
constexpr Rgba8 kRedTexel{255, 0, 0, 255};

// One texture of the given size, every texel the base colour, except a transparent left column.
Texture startTexture(int w, int h) {
    Texture t;
    t.name = "start";
    t.allocate(w, h, kBase);
    for (int y = 0; y < h; ++y) t.setTexel(0, y, {0, 0, 0, 0});
    return t;
}

float dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct PaintingFixture : ::testing::Test {
    Engine engine;
    Texture start = startTexture(8, 8);

    void TearDown() override { SpherePaintTool::ResetShared(); }

    // A unit sheet in the plane z = 0 from (0, 0) to (1, -1) in its object's space: texel (x, y)
    // of an 8 x 8 texture at ((x + 0.5) / 8, -(y + 0.5) / 8).
    struct Strand {
        GameObject* object;
        SkinnedMeshRenderer* renderer;
        Paintable* paintable;
        PaintableTexture* texture;
    };
    Strand strand(const char* name, GameObject* parent = nullptr) {
        GameObject* o = engine.createObject(name, parent);
        auto* r = o->addComponent<SkinnedMeshRenderer>();
        r->blendShapeCount = 3;
        r->setSharedMaterial(Material::create("hair"));
        auto* p = o->addComponent<Paintable>();
        p->origin = {0, 0, 0};
        p->axisU = {1, 0, 0};
        p->axisV = {0, -1, 0};
        auto* t = o->addComponent<PaintableTexture>();
        t->startingTexture = &start;
        return {o, r, p, t};
    }
};

TEST_F(PaintingFixture, PaintingStartsFromACopyThatTheMaterialShowsAndKeepsAlive) {
    Strand s = strand("s");
    const Texture* painted = s.texture->texture();
    ASSERT_TRUE(painted);
    EXPECT_NE(painted, &start) << "paint lands on a copy";
    EXPECT_EQ(painted->texels, start.texels);
    EXPECT_EQ(s.renderer->sharedMaterial()->getTexture("_MainTex"), painted);

    ASSERT_GT(s.paintable->paintSphere({0.5f, -0.5f, 0}, 0.2f, kRedTexel), 0);
    EXPECT_EQ(painted->texel(4, 4), kRedTexel);
    EXPECT_EQ(start.texel(4, 4), kBase) << "the starting texture is never painted";

    // Something else set on the property: the next stamp shows the painted copy again.
    s.renderer->sharedMaterial()->setTexture("_MainTex", &start);
    s.paintable->paintSphere({0.5f, -0.5f, 0}, 0.01f, kRedTexel);
    EXPECT_EQ(s.renderer->sharedMaterial()->getTexture("_MainTex"), painted);

    // The hand-over holds the material; the painted texels outlive the strand.
    MaterialPtr handedOver = s.renderer->sharedMaterial();
    engine.destroy(s.object);
    engine.flushDestroyed();
    const Texture* kept = handedOver->getTexture("_MainTex");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->texel(4, 4), kRedTexel);
    // A material copied from it keeps the texels too.
    MaterialPtr copy = Material::instanceOf(*handedOver);
    handedOver.reset();
    EXPECT_EQ(copy->getTexture("_MainTex")->texel(4, 4), kRedTexel);
}

TEST_F(PaintingFixture, ResetAndANewStartingTextureStartPaintingAfresh) {
    Strand s = strand("s");
    s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kRedTexel);
    EXPECT_EQ(s.texture->count(kRedTexel), 56) << "every visible texel";
    s.texture->resetPainting();
    EXPECT_EQ(s.texture->count(kRedTexel), 0);
    EXPECT_EQ(s.texture->count(kBase), 56);
    EXPECT_EQ(s.texture->texture()->texel(3, 3), kBase);

    Texture other = startTexture(4, 2);
    s.texture->startingTexture = &other;
    ASSERT_TRUE(s.texture->texture());
    EXPECT_EQ(s.texture->texture()->width, 4);
    EXPECT_EQ(s.texture->count(kBase), 6);

    // No starting texture: nothing to paint, nothing counted. One without texels: a transparent copy.
    s.texture->startingTexture = nullptr;
    EXPECT_FALSE(s.texture->texture());
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kRedTexel), 0);
    Texture sizeOnly;
    sizeOnly.width = sizeOnly.height = 4;
    s.texture->startingTexture = &sizeOnly;
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kRedTexel), 16);
    EXPECT_EQ(s.texture->count(kRedTexel), 0) << "transparent texels are never counted";
}

// The texels painted are exactly those whose centres lie within the sphere, for a sheet moved,
// turned, stretched and lifted by a blend shape.
TEST_F(PaintingFixture, APaintedTexelIsOneWhoseCentreLiesWithinTheSphere) {
    GameObject* head = engine.createObject("head");
    head->setPosition({0.3f, 1.2f, -0.4f});
    head->setLocalEulerAngles({10, 35, -20});
    head->setLocalScale({1.5f, 0.8f, 1.1f});
    Strand s = strand("s", head);
    s.paintable->axisU = {0.5f, 0, 0.1f};
    s.paintable->axisV = {0.05f, -1.2f, 0};
    s.paintable->shapes = {{1, {0, 0.1f, 0.3f}, {0, 0, 0}, {0, 0.6f, 0.4f}}};
    s.renderer->setBlendShapeWeight(1, 60);
    Texture big = startTexture(24, 40);
    s.texture->startingTexture = &big;

    Random::seed(7);
    int landed = 0;
    for (int stamp = 0; stamp < 40; ++stamp) {
        s.texture->resetPainting();
        const float u = Random::value() * 1.4f - 0.2f, v = Random::value() * 1.4f - 0.2f;
        const Vec3 onSheet = s.paintable->surfacePoint(u, v);
        const Vec3 c = onSheet + Vec3{Random::value() - 0.5f, Random::value() - 0.5f, Random::value() - 0.5f} * 0.3f;
        const float r = 0.05f + Random::value() * 0.3f;
        Vec3 nearest{};
        const int reached = s.paintable->paintSphere(c, r, kRedTexel, &nearest);
        int expected = 0;
        for (int y = 0; y < big.height; ++y)
            for (int x = 0; x < big.width; ++x) {
                const Vec3 p = s.paintable->surfacePoint((x + 0.5f) / big.width, (y + 0.5f) / big.height);
                const Vec3 d = p - c;
                const float dist2 = dot3(d, d);
                const bool painted = s.texture->texture()->texel(x, y) == Rgba8{255, 0, 0, x == 0 ? std::uint8_t(0) : std::uint8_t(255)};
                // Texels right on the sphere's skin may fall either way by rounding.
                if (std::fabs(dist2 - r * r) < 1e-4f) continue;
                EXPECT_EQ(painted, dist2 < r * r) << "stamp " << stamp << " texel " << x << "," << y;
                expected += dist2 < r * r ? 1 : 0;
            }
        EXPECT_NEAR(reached, expected, 3) << "stamp " << stamp;
        if (reached > 0) {
            ++landed;
            // The reported point lies on the sheet, no farther from the centre than the radius.
            const Vec3 d = nearest - c;
            EXPECT_LE(std::sqrt(dot3(d, d)), r + 1e-4f) << "stamp " << stamp;
        }
    }
    EXPECT_GT(landed, 20) << "most stamps reach the sheet";
}

TEST_F(PaintingFixture, ALiftedStrandIsPaintedWhereItIsNow) {
    Strand s = strand("s");
    // Blend shape 2 swings the sheet forward by one unit at full weight.
    s.paintable->shapes = {{2, {0, 0, 1}, {}, {}}};
    const Vec3 front{0.5f, -0.5f, 1};
    EXPECT_EQ(s.paintable->paintSphere(front, 0.3f, kRedTexel), 0) << "still hanging: out of reach";
    s.renderer->setBlendShapeWeight(2, 100);
    EXPECT_GT(s.paintable->paintSphere(front, 0.3f, kRedTexel), 0);
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, 0.3f, kRedTexel), 0) << "nothing left where it hung";
    s.renderer->setBlendShapeWeight(2, 50);
    EXPECT_GT(s.paintable->paintSphere({0.5f, -0.5f, 0.5f}, 0.1f, kRedTexel), 0) << "half way at half weight";
}

TEST_F(PaintingFixture, OnlyTexelsTheMaskLetsThroughTakePaint) {
    Strand s = strand("s");
    // A 2 x 2 mask stretched over 8 x 8: its top row lets paint through, the bottom row does not.
    Texture mask;
    mask.allocate(2, 2, {0, 0, 0, 255});
    mask.setTexel(0, 1, {0, 0, 0, 127});
    mask.setTexel(1, 1, {0, 0, 0, 0});
    s.texture->localMask = &mask;
    const int reached = s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kRedTexel);
    EXPECT_EQ(reached, 32);
    EXPECT_EQ(s.texture->count(kRedTexel), 28) << "rows 0 to 3, without the transparent column";
    EXPECT_EQ(s.texture->texture()->texel(5, 3), kRedTexel);
    EXPECT_EQ(s.texture->texture()->texel(5, 4), kBase);

    // A mask without texels masks nothing.
    Texture sizeOnly;
    sizeOnly.width = sizeOnly.height = 2;
    s.texture->localMask = &sizeOnly;
    s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kRedTexel);
    EXPECT_EQ(s.texture->count(kRedTexel), 56);

    // A mask of another width, over texels that show the paint already and then do not: the
    // same texels are reached either way.
    Texture columns;
    columns.allocate(3, 1, {0, 0, 0, 255});
    columns.setTexel(1, 0, {0, 0, 0, 0}); // texel columns 3 to 5
    s.texture->localMask = &columns;
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kRedTexel), 40);
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, 2.0f, kBase), 40);
    EXPECT_EQ(s.texture->texture()->texel(2, 6), kBase);
    EXPECT_EQ(s.texture->texture()->texel(4, 6), kRedTexel);
    EXPECT_EQ(s.texture->count(kRedTexel), s.texture->recount(kRedTexel));
}

TEST_F(PaintingFixture, PaintersPaintAtTheirToolEveryFrameWhileOnAndReportWhereItLanded) {
    Strand a = strand("a");
    Strand b = strand("b");
    b.object->setPosition({0, 0, 5});
    GameObject* brush = engine.createObject("brush");
    auto* tool = brush->addComponent<SpherePaintTool>();
    tool->radius = 0.2f;
    tool->color = kRed;
    auto* painter = brush->addComponent<NearbyPainter>();
    painter->tool = tool;
    std::vector<Vec3> hits;
    Connection c = SpherePaintTool::onScreenHit.add([&](Vec3 p) { hits.push_back(p); });

    brush->setPosition({0.5f, -0.5f, 0.1f});
    engine.step();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].z, 0, 1e-5f) << "the sheet's point under the brush";
    EXPECT_NEAR(hits[0].x, 0.5f, 1e-5f);
    const int first = a.texture->count(kRedTexel);
    EXPECT_GT(first, 0);
    EXPECT_EQ(b.texture->count(kRedTexel), 0) << "only paintables within reach";

    // A switched-off paintable and a hidden one take no paint; a miss is not reported.
    a.paintable->setEnabled(false);
    brush->setPosition({0.2f, -0.8f, 0.1f});
    engine.step();
    EXPECT_EQ(a.texture->count(kRedTexel), first);
    EXPECT_EQ(hits.size(), 1u);
    a.paintable->setEnabled(true);
    a.object->setActive(false);
    engine.step();
    EXPECT_EQ(a.texture->count(kRedTexel), first);
    a.object->setActive(true);
    engine.step();
    EXPECT_GT(a.texture->count(kRedTexel), first);
    EXPECT_EQ(hits.size(), 2u);

    painter->setEnabled(false);
    brush->setPosition({0.8f, -0.2f, 0.1f});
    engine.step();
    EXPECT_EQ(hits.size(), 2u) << "a painter switched off paints nothing";
}

// A fast finger: the painter paints along the way the tool went since the frame before, so the
// texels between two far apart frames take paint; a stroke starts afresh when the painter comes
// on again, and a jump far beyond the sphere is no stroke.
TEST_F(PaintingFixture, PaintersPaintAlongTheWayTheToolWentSinceTheFrameBefore) {
    Strand s = strand("s");
    GameObject* brush = engine.createObject("brush");
    auto* tool = brush->addComponent<SpherePaintTool>();
    tool->radius = 0.07f;
    tool->color = kRed;
    auto* painter = brush->addComponent<NearbyPainter>();
    painter->tool = tool;
    auto middle = [&] { return s.texture->texture()->texel(4, 4); };

    brush->setPosition({0.06f, -0.56f, 0});
    engine.step();
    brush->setPosition({0.94f, -0.56f, 0});
    engine.step();
    EXPECT_EQ(middle(), kRedTexel) << "painted between the two frames";
    EXPECT_EQ(s.texture->texture()->texel(4, 1), kBase) << "only along the way";

    s.texture->resetPainting();
    painter->setEnabled(false);
    brush->setPosition({0.06f, -0.56f, 0});
    engine.step();
    painter->setEnabled(true);
    brush->setPosition({0.94f, -0.56f, 0});
    engine.step();
    EXPECT_EQ(middle(), kBase) << "lifted between: no stroke from where it was";

    tool->radius = 0.01f;
    brush->setPosition({0.06f, -0.56f, 0});
    engine.step();
    brush->setPosition({0.94f, -0.56f, 0});
    engine.step();
    EXPECT_EQ(middle(), kBase) << "a jump of ninety radii is no stroke";
}

TEST_F(PaintingFixture, NonsenseStampsPaintNothing) {
    Strand s = strand("s");
    const float nan = std::nanf("");
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, 0, kRedTexel), 0);
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, -1, kRedTexel), 0);
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, nan, kRedTexel), 0);
    EXPECT_EQ(s.paintable->paintSphere({nan, 0, 0}, 1, kRedTexel), 0);
    EXPECT_EQ(s.paintable->paintSphere({0.5f, -0.5f, 0}, INFINITY, kRedTexel), 0);
    s.paintable->axisV = s.paintable->axisU * 2.0f; // folded flat
    EXPECT_EQ(s.paintable->paintSphere({0.5f, 0, 0}, 1, kRedTexel), 0);
    EXPECT_EQ(s.texture->count(kRedTexel), 0);
}

// Random stamps of several colours through a mask, on two textures of different sizes: the
// running counts always equal a count made from the texels, for every colour.
TEST_F(PaintingFixture, RunningCountsAlwaysAgreeWithARecount) {
    Strand s = strand("s");
    Texture shading = startTexture(13, 5);
    shading.setTexel(3, 3, {255, 0, 0, 255}); // already showing a paint colour
    auto* second = s.object->addComponent<PaintableTexture>();
    second->textureProperty = "_ShadeTex";
    second->startingTexture = &shading;
    Texture mask;
    mask.allocate(3, 3, {0, 0, 0, 255});
    mask.setTexel(1, 1, {0, 0, 0, 0});
    second->localMask = &mask;
    auto* counter = s.object->addComponent<ColorCounter>();
    auto* marker = engine.createObject("marker")->addComponent<ColorMarker>();
    marker->color = kRed;

    const Rgba8 colours[] = {kRedTexel, {0, 0, 255, 255}, kBase, {1, 2, 3, 0}};
    Random::seed(11);
    for (int stamp = 0; stamp < 200; ++stamp) {
        const Rgba8 c = colours[Random::range(0, 4)];
        const Vec3 at{Random::value() * 1.2f - 0.1f, -Random::value() * 1.2f + 0.1f, Random::value() * 0.2f - 0.1f};
        s.paintable->paintSphere(at, 0.02f + Random::value() * 0.3f, c);
        for (PaintableTexture* t : {s.texture, second}) {
            std::unordered_map<std::uint32_t, int> running = t->counts();
            EXPECT_EQ(running, t->recountAll()) << "stamp " << stamp;
        }
        ASSERT_EQ(counter->count(*marker), counter->recount(kRed)) << "stamp " << stamp;
        // Paint keeps alpha: the hair a counter can show never changes.
        ASSERT_EQ(counter->visible(), 7 * 8 + 12 * 5) << "stamp " << stamp;
    }
    EXPECT_GT(counter->count(*marker), 0);
    EXPECT_EQ(counter->count(*marker), s.texture->count(kRedTexel) + second->count(kRedTexel))
        << "a counter with no list counts the paintable textures of its object";
    counter->textures = {second};
    EXPECT_EQ(counter->count(*marker), second->recount(kRedTexel));
}

} // namespace
} // namespace tressel
