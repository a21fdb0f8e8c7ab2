/*
 * Paints the same blocks through the cache and straight through DrawGradientFourColour, on two
 * surfaces that start out alike, and expects the same bytes on both. The number of blocks the
 * cache holds afterwards shows which ones it kept. Calls that must throw or draw nothing, and a
 * run of more blocks than the cache may hold, are checked as well.
 */
#include "styled_button/FourColourBlockCache.h"

#include "platform/control/ImageSurface.h"
#include "platform/raster/OutOfRangeError.h"
#include "styled_button/FourColourGradient.h"

#include <gtest/gtest.h>

#include <cstring>

using control::ImageSurface;
using styled_button::FourColourBlockCache;

namespace {

struct BlockCase {
    std::int32_t left, top, width, height;
    std::int32_t corners[4];
};

// The sizes are compared first, so that memcmp reads equally many bytes from both images. Pixels
// take 4 bytes each with no padding between rows: 169 x 41 gives 27716 bytes.
bool sameImage(const raster::Image& a, const raster::Image& b)
{
    return a.width() == b.width() && a.height() == b.height() &&
        std::memcmp(a.bits(), b.bits(), std::size_t(a.width()) * std::size_t(a.height()) * 4) == 0;
}

// Whatever the cache has seen before, a block comes out as
// DrawGradientFourColour draws it, on or partly off the image.
TEST(FourColourBlockCacheTest, PaintsWhatDrawGradientFourColourPaints)
{
    // The first three blocks fit exactly or with room to spare: the third ends at column 126 + 42
    // = 168 of 169 and row 27 + 14 = 41 of 41. The fourth repeats the first, and the last three
    // are not kept, which leaves the 3 blocks expected at the end.
    const BlockCase cases[] = {
        {1, 1, 84, 20, {0xD5D5D6, 0xEFEFEF, 0xC3C2C1, 0xEAEAEA}},
        {84, 20, 84, 20, {0xE4E5E4, 0xB4B1B2, 0xECECEC, 0xC6C3C3}},
        {126, 27, 42, 14, {0x331D0D, 0x331D0D, 0x6F4F19, 0x23140B}},
        {1, 1, 84, 20, {0xD5D5D6, 0xEFEFEF, 0xC3C2C1, 0xEAEAEA}}, // seen before: copied
        {150, 30, 42, 14, {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000}}, // runs off the right and bottom
        {-5, -3, 10, 10, {0x0000FF, 0x00FF00, 0xFF0000, 0x808080}}, // starts off the image
        {10, 10, 5, 0, {1, 2, 3, 4}}, // no rows: nothing drawn
    };
    FourColourBlockCache cache;
    ImageSurface cached(169, 41, raster::rgb(1, 2, 3));
    ImageSurface direct(169, 41, raster::rgb(1, 2, 3));
    // The second round meets a cache that already holds blocks, and surfaces that already carry
    // the first round's pixels.
    for (int round = 0; round < 2; ++round) {
        for (const BlockCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", block at (" << c.left << ", " << c.top << ") "
                                            << c.width << " x " << c.height);
            cache.paint(
                cached.hdc(), c.left, c.top, c.width, c.height, c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
            styled_button::DrawGradientFourColour(
                direct.hdc(), c.left, c.top, c.width, c.height, c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
            EXPECT_TRUE(sameImage(cached.image(), direct.image()));
        }
    }
    EXPECT_EQ(cache.size(), 3u); // only the blocks wholly on the image are kept
}

// A negative height and a zero width both throw, whereas a zero height, as in the table above, is
// accepted and draws nothing.
TEST(FourColourBlockCacheTest, RefusesWhatDrawGradientFourColourRefuses)
{
    FourColourBlockCache cache;
    ImageSurface surface(20, 20, raster::White);
    EXPECT_THROW(cache.paint(surface.hdc(), 0, 0, 4, -1, 0, 0, 0, 0), raster::OutOfRangeError);
    EXPECT_THROW(cache.paint(surface.hdc(), 0, 0, 0, 4, 0, 0, 0, 0), raster::OutOfRangeError);
    cache.paint(0, 0, 0, 4, 4, 0, 0, 0, 0); // no such device context: nothing, no error
    EXPECT_EQ(surface.image().pixel(0, 0), raster::White);
    EXPECT_EQ(cache.size(), 0u);
}

// All 60 blocks differ in colour, and the largest reach is 19 + 11 = 30 of 40 pixels, so each lies
// wholly on the image and could be kept. That is more than the limit of 24, so some have to go.
TEST(FourColourBlockCacheTest, KeepsBoundedAndStaysRightAfterEviction)
{
    FourColourBlockCache cache;
    ImageSurface cached(40, 40, raster::White);
    ImageSurface direct(40, 40, raster::White);
    for (std::int32_t i = 0; i < 60; ++i) {
        const std::int32_t colour = i * 0x030507;
        const std::int32_t size = 5 + i % 7;
        cache.paint(cached.hdc(), i % 20, i % 13, size, size, colour, 0xFFFFFF, 0, colour);
        styled_button::DrawGradientFourColour(direct.hdc(), i % 20, i % 13, size, size, colour, 0xFFFFFF, 0, colour);
    }
    EXPECT_LE(cache.size(), 24u);
    EXPECT_TRUE(sameImage(cached.image(), direct.image()));
}

} // namespace
