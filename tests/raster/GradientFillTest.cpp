/*
 * Compares gradient fills pixel by pixel with the exact rule that pixel i of n gets the start
 * colour plus the floored share i / n of the difference. Each test fills a canvas of one marker
 * colour through a device context and reads the image back, so pixels that were not drawn show up
 * too. Small cases have results worked out by hand; long and tall ones repeat the rule in plain
 * integer arithmetic.
 */
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using raster::Colour;
using raster::rgb;

// Its three channels differ, so it cannot be mistaken for one of the greys drawn here.
constexpr Colour Marker = rgb(1, 2, 3);

struct Canvas {
    raster::Image image;
    // Built from image, which therefore has to be declared first: members are initialised in the
    // order of their declaration.
    raster::DeviceContext dc{image};
    Canvas(int width, int height)
        : image(width, height, Marker)
    {
    }

    bool fill(raster::TriVertex a, raster::TriVertex b, std::uint32_t mode)
    {
        const raster::TriVertex vertices[2] = {a, b};
        // The mesh holds indexes into vertices: the rectangle spans from corner a to corner b.
        const raster::GradientRectMesh mesh{0, 1};
        return raster::GradientFill(dc.handle(), vertices, 2, &mesh, 1, mode);
    }

    // Reading red alone is enough for greys, where all three channels are equal.
    std::vector<int> redRow(int y) const
    {
        std::vector<int> values;
        for (int x = 0; x < image.width(); ++x) {
            values.push_back(image.pixel(x, y).red());
        }
        return values;
    }
};

raster::TriVertex grey(int x, int y, int level)
{
    // Vertex channels have 16 bits with the 8-bit level in the high byte: 255 becomes 65280, which
    // still fits.
    const auto channel = static_cast<std::uint16_t>(level * 256);
    return {x, y, channel, channel, channel, 0};
}

// Pixel i of n gets C0 + floor((C1 - C0) * i / n): black to white over 4 is
// 0, floor(63.75) = 63, floor(127.5) = 127, floor(191.25) = 191.
TEST(GradientFill, HorizontalRunsFromTheLeftVertexAndStopsAStepShort)
{
    Canvas canvas(4, 2);
    ASSERT_TRUE(canvas.fill(grey(0, 0, 0), grey(4, 2, 255), raster::GradientFillRectH));
    EXPECT_EQ(canvas.redRow(0), (std::vector<int>{0, 63, 127, 191}));
    EXPECT_EQ(canvas.redRow(1), (std::vector<int>{0, 63, 127, 191}));
    // The rows above compare only red; this pixel shows that green and blue follow the same blend.
    EXPECT_EQ(canvas.image.pixel(2, 1), rgb(127, 127, 127));
}

// Falling: 255 + floor(-255 * i / 4) = 255, 255 - 64 = 191, 255 - 128 = 127, 255 - 192 = 63.
TEST(GradientFill, FallingBlendFloorsEachStep)
{
    Canvas canvas(4, 1);
    ASSERT_TRUE(canvas.fill(grey(0, 0, 255), grey(4, 1, 0), raster::GradientFillRectH));
    EXPECT_EQ(canvas.redRow(0), (std::vector<int>{255, 191, 127, 63}));
}

TEST(GradientFill, VerticalRowsAreFlat)
{
    Canvas canvas(3, 4);
    ASSERT_TRUE(canvas.fill(grey(0, 0, 0), grey(3, 4, 255), raster::GradientFillRectV));
    const int expected[] = {0, 63, 127, 191};
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(canvas.redRow(y), std::vector<int>(3, expected[y])) << "row " << y;
    }
}

TEST(GradientFill, ChannelsBlendSeparately)
{
    // Red 0 -> 200 over 2: 0, 100. Green 100 -> 100 stays. Blue 200 -> 0: 200, 200 - 100 = 100.
    Canvas canvas(2, 1);
    ASSERT_TRUE(
        canvas.fill({0, 0, 0, 100 * 256, 200 * 256, 0}, {2, 1, 200 * 256, 100 * 256, 0, 0}, raster::GradientFillRectH));
    EXPECT_EQ(canvas.image.pixel(0, 0), rgb(0, 100, 200));
    EXPECT_EQ(canvas.image.pixel(1, 0), rgb(100, 100, 100));
}

TEST(GradientFill, RightAndBottomEdgesAreExcluded)
{
    Canvas canvas(4, 4);
    // Both corners have the same level, so the test depends only on which pixels are covered:
    // columns and rows 1 and 2, but not 3.
    ASSERT_TRUE(canvas.fill(grey(1, 1, 50), grey(3, 3, 50), raster::GradientFillRectV));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(canvas.image.pixel(x, y), inside ? rgb(50, 50, 50) : Marker) << x << "," << y;
        }
    }
}

TEST(GradientFill, ReversedCornersKeepEachColourWithItsVertex)
{
    // The black vertex stands at x = 0, so the blend starts black on the left.
    Canvas canvas(4, 1);
    ASSERT_TRUE(canvas.fill(grey(4, 0, 255), grey(0, 1, 0), raster::GradientFillRectH));
    EXPECT_EQ(canvas.redRow(0), (std::vector<int>{0, 63, 127, 191}));
}

TEST(GradientFill, ClippedPixelsKeepTheirPlaceInTheBlend)
{
    // A run of 4 from x = -2: the visible pixels are i = 2 and 3 (127 and 191).
    Canvas canvas(3, 1);
    ASSERT_TRUE(canvas.fill(grey(-2, 0, 0), grey(2, 1, 255), raster::GradientFillRectH));
    // The rectangle ends at x = 2, so column 2 is already outside and keeps the marker.
    EXPECT_EQ(canvas.redRow(0), (std::vector<int>{127, 191, Marker.red()}));
}

TEST(GradientFill, SixteenBitChannelsUseTheirHighByteAfterBlending)
{
    // floor((0x00FF * 2 + 0xFFFF * 0) / 512) = 0 and floor((0x00FF + 0xFFFF) / 512) = floor(65790 / 512) = 128.
    Canvas canvas(2, 1);
    // Cutting the ends to 8 bits before blending would give 0 and 255, and so 127 for the second
    // pixel where 128 is right.
    ASSERT_TRUE(canvas.fill({0, 0, 0x00FF, 0, 0, 0}, {2, 1, 0xFFFF, 0, 0, 0}, raster::GradientFillRectH));
    EXPECT_EQ(canvas.image.pixel(0, 0).red(), 0);
    EXPECT_EQ(canvas.image.pixel(1, 0).red(), 128);
}

// Long rows go eight pixels at a time; every pixel must still be
// C0 + floor((C1 - C0) * i / n), worked out here one pixel at a time.
TEST(GradientFill, LongRowsKeepTheExactFloor)
{
    struct Case {
        int left, right; // the rectangle's columns; the image is 180 wide
        int from[3], to[3];
    };
    // The widths are 8, 169, 42, 177 and 480. The first is exactly one group of eight, while 169
    // and 177 leave one pixel over and 42 leaves two. Channels rise, fall or move by a single
    // level: green from 10 to 11 over 42 pixels stays 10 throughout, since the floor of i / 42 is
    // 0 up to i = 41.
    const Case cases[] = {
        {0, 8, {0, 0, 0}, {255, 255, 255}},
        {0, 169, {196, 204, 204}, {85, 100, 119}},
        {-5, 37, {0, 10, 255}, {255, 11, 0}}, // starts off the image: pixel 0 of the image is i = 5
        {3, 180, {32, 87, 170}, {161, 189, 207}},
        {-300, 180, {255, 0, 128}, {0, 255, 129}},
    };
    for (const Case& c : cases) {
        Canvas canvas(180, 2);
        const auto channel = [](int level) { return static_cast<std::uint16_t>(level * 256); };
        ASSERT_TRUE(canvas.fill({c.left, 0, channel(c.from[0]), channel(c.from[1]), channel(c.from[2]), 0},
            {c.right, 2, channel(c.to[0]), channel(c.to[1]), channel(c.to[2]), 0}, raster::GradientFillRectH));
        // The full width of the rectangle, including columns off the image; using only the visible
        // part would stretch the blend.
        const int n = c.right - c.left;
        for (int x = 0; x < 180; ++x) {
            const int i = x - c.left;
            Colour expected = Marker;
            if (i >= 0 && i < n) {
                int level[3];
                for (int k = 0; k < 3; ++k) {
                    const int delta = c.to[k] - c.from[k];
                    const int product = delta * i;
                    // Integer division cuts towards zero, which is no floor for negative products,
                    // so these are negated and rounded up. From 196 to 85 over 169, i = 1 gives
                    // -((111 + 168) / 169) = -1 and so 195; plain division would leave 196.
                    level[k] = c.from[k] + (product >= 0 ? product / n : -((-product + n - 1) / n));
                }
                expected = rgb(level[0], level[1], level[2]);
            }
            EXPECT_EQ(canvas.image.pixel(x, 0), expected) << c.left << ".." << c.right << " at " << x;
            // The rectangle is two rows high, and a horizontal blend has to give both the same
            // pixels.
            EXPECT_EQ(canvas.image.pixel(x, 1), expected) << c.left << ".." << c.right << " at " << x;
        }
    }
}

TEST(GradientFill, TallVerticalBlendKeepsTheExactFloor)
{
    Canvas canvas(3, 41);
    ASSERT_TRUE(canvas.fill(grey(0, 0, 196), grey(3, 41, 85), raster::GradientFillRectV));
    for (int y = 0; y < 41; ++y) {
        const int product = (85 - 196) * y; // never positive
        // The same rounding with n = 41, hence the 40: row 1 has the product -111, and (111 + 40)
        // / 41 = 3 gives 193.
        const int level = 196 - (-product + 40) / 41;
        EXPECT_EQ(canvas.image.pixel(1, y), rgb(level, level, level)) << y;
    }
}

TEST(GradientFill, BadCallsDrawNothing)
{
    Canvas canvas(2, 2);
    const raster::TriVertex vertices[2] = {grey(0, 0, 0), grey(2, 2, 255)};
    const raster::GradientRectMesh mesh{0, 1};
    // Index 2 lies past the two vertices, which are 0 and 1.
    const raster::GradientRectMesh outside{0, 2};
    EXPECT_FALSE(raster::GradientFill(canvas.dc.handle(), vertices, 2, &mesh, 1, 2)); // triangles
    EXPECT_FALSE(raster::GradientFill(canvas.dc.handle(), vertices, 2, &outside, 1, raster::GradientFillRectH));
    EXPECT_FALSE(raster::GradientFill(0, vertices, 2, &mesh, 1, raster::GradientFillRectH));
    // Not zero, but no handle that was given out, so it has to be looked up and refused.
    EXPECT_FALSE(raster::GradientFill(12345, vertices, 2, &mesh, 1, raster::GradientFillRectH));
    // Checked once after all the refused calls: had one of them drawn before it failed, a marker
    // pixel would be gone.
    EXPECT_EQ(canvas.redRow(0), std::vector<int>(2, Marker.red()));
    EXPECT_EQ(canvas.redRow(1), std::vector<int>(2, Marker.red()));
}

} // namespace
