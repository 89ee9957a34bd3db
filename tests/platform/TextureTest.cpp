/*
 * Checks that a texture stores four bytes for each pixel, and that reads and writes with no image
 * or outside its edges give a default colour and change nothing.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

namespace tressel {
namespace {

TEST(Texture, HoldsRgbaTexelsRowByRowAndIgnoresWhatIsOutside) {
    Texture t;
    EXPECT_FALSE(t.hasTexels());
    EXPECT_EQ(t.texel(0, 0), Rgba8{});
    t.setTexel(0, 0, {1, 2, 3, 4}); // no image yet: nothing to write

    t.allocate(3, 2, {10, 20, 30, 40});
    ASSERT_TRUE(t.hasTexels());
    EXPECT_EQ(t.texels.size(), 3u * 2u * 4u);
    EXPECT_EQ(t.texel(2, 1), (Rgba8{10, 20, 30, 40}));
    t.setTexel(2, 1, {255, 0, 128, 7});
    EXPECT_EQ(t.texel(2, 1), (Rgba8{255, 0, 128, 7}));
    // Row by row: the last texel's bytes end the buffer.
    EXPECT_EQ(t.texels[t.texels.size() - 4], 255);
    EXPECT_EQ(t.texels.back(), 7);
    // With a width of 3 and a height of 2, each pair is one step past a different edge.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) {
        t.setTexel(x, y, {9, 9, 9, 9});
        EXPECT_EQ(t.texel(x, y), Rgba8{}) << x << "," << y;
    }
    EXPECT_EQ(t.texel(0, 0), (Rgba8{10, 20, 30, 40})) << "a write outside touched no texel";

    // One zero side is enough to drop the image, old bytes included.
    t.allocate(0, 5);
    EXPECT_FALSE(t.hasTexels());
    EXPECT_EQ(t.width, 0);
    EXPECT_TRUE(t.texels.empty());
}

} // namespace
} // namespace tressel
