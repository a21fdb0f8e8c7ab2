/*
 * Draws small hand-made bitmaps and images through device context handles and reads the resulting
 * pixels back. Each target starts in a marker colour, so a pixel that should have been left alone
 * is told apart from one that was written. The first half sends 24-bit scan lines to
 * SetDIBitsToDevice and checks row order, clipping and refusals. The second half copies one image
 * onto another with TransparentBlt, which leaves out pixels of the key colour.
 */
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using raster::Colour;
using raster::rgb;

constexpr Colour Marker = rgb(1, 2, 3);
constexpr Colour Key = rgb(255, 0, 255);

// An image together with a device context that draws on it. The image must stay declared before
// the context, because members are initialised in declaration order and the context is built from
// the image.
struct Canvas {
    raster::Image image;
    raster::DeviceContext dc{image};
    Canvas(int width, int height, Colour fill = Marker)
        : image(width, height, fill)
    {
    }
};

// Pixel k of a test line is (r, g, b) = (k, 100 + k, 200 + k), stored blue first.
std::vector<std::uint8_t> testLines(int width, int rows)
{
    // Rows are padded to a multiple of four bytes: width 5 needs 15 bytes, and (15 + 3) / 4 * 4
    // gives 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    // The padding keeps the value 0xEE, so a reader that takes the rows as tightly packed picks up
    // wrong colours.
    std::vector<std::uint8_t> bits(std::size_t(stride) * rows, 0xEE);
    for (int row = 0; row < rows; ++row) {
        for (int k = 0; k < width; ++k) {
            std::uint8_t* triple = &bits[std::size_t(row) * stride + 3 * k];
            // Each further row adds 10 to all three channels, which tells rows apart. The blue
            // value must stay within a byte: the widest line here, 21 pixels, reaches 220.
            triple[0] = static_cast<std::uint8_t>(200 + k + row * 10);
            triple[1] = static_cast<std::uint8_t>(100 + k + row * 10);
            triple[2] = static_cast<std::uint8_t>(k + row * 10);
        }
    }
    return bits;
}

// Sets the size alone; the other header fields keep the defaults of BitmapInfo. The sign of the
// height selects the row order.
raster::BitmapInfo header(int width, int height)
{
    raster::BitmapInfo info;
    info.header.biWidth = width;
    info.header.biHeight = height;
    return info;
}

TEST(SetDIBitsToDevice, OneScanLineOfAnyWidthLandsPixelForPixel)
{
    // Widths whose 3-byte rows are not whole words, and ones long enough for
    // the four-pixels-at-a-time path.
    for (int width : {1, 2, 3, 4, 5, 7, 9, 16, 21}) {
        // One spare pixel on every side of the line shows a write that runs past its ends or into
        // a neighbouring row.
        Canvas canvas(width + 2, 3);
        const std::vector<std::uint8_t> bits = testLines(width, 1);
        const raster::BitmapInfo info = header(width, 1);
        // The return value is the number of scan lines drawn, here 1.
        EXPECT_EQ(raster::SetDIBitsToDevice(
                      canvas.dc.handle(), 1, 1, width, 1, 0, 0, 0, 1, bits.data(), &info, raster::DibRgbColours),
            1);
        for (int x = 0; x < width + 2; ++x) {
            const bool inside = x >= 1 && x <= width;
            const int k = x - 1;
            EXPECT_EQ(canvas.image.pixel(x, 1), inside ? rgb(k, 100 + k, 200 + k) : Marker) << width << ":" << x;
            EXPECT_EQ(canvas.image.pixel(x, 0), Marker);
            EXPECT_EQ(canvas.image.pixel(x, 2), Marker);
        }
    }
}

TEST(SetDIBitsToDevice, BottomUpAndTopDownRowOrder)
{
    // Memory row 0 has red 0, memory row 1 red 10.
    const std::vector<std::uint8_t> bits = testLines(2, 2);
    Canvas bottomUp(2, 2);
    // A positive height means that the rows are stored from the bottom up.
    const raster::BitmapInfo up = header(2, 2);
    raster::SetDIBitsToDevice(bottomUp.dc.handle(), 0, 0, 2, 2, 0, 0, 0, 2, bits.data(), &up, raster::DibRgbColours);
    EXPECT_EQ(bottomUp.image.pixel(0, 0).red(), 10); // the first row in memory is the bottom one
    EXPECT_EQ(bottomUp.image.pixel(0, 1).red(), 0);

    Canvas topDown(2, 2);
    // A negative height means that the rows are stored from the top down, so the same bytes come
    // out in the opposite order.
    const raster::BitmapInfo down = header(2, -2);
    raster::SetDIBitsToDevice(topDown.dc.handle(), 0, 0, 2, 2, 0, 0, 0, 2, bits.data(), &down, raster::DibRgbColours);
    EXPECT_EQ(topDown.image.pixel(0, 0).red(), 0);
    // Pixel 1 of memory row 1 has red 1 + 10 = 11.
    EXPECT_EQ(topDown.image.pixel(1, 1).red(), 11);
}

TEST(SetDIBitsToDevice, ClipsAtTheImageAndTheBitmap)
{
    Canvas canvas(3, 1);
    const std::vector<std::uint8_t> bits = testLines(5, 1);
    const raster::BitmapInfo info = header(5, 1);
    // Starts two pixels left of the image: pixels 2, 3, 4 land on x = 0, 1, 2.
    raster::SetDIBitsToDevice(canvas.dc.handle(), -2, 0, 5, 1, 0, 0, 0, 1, bits.data(), &info, raster::DibRgbColours);
    EXPECT_EQ(canvas.image.pixel(0, 0), rgb(2, 102, 202));
    EXPECT_EQ(canvas.image.pixel(2, 0), rgb(4, 104, 204));

    Canvas wide(4, 1);
    // Source x 3 of a 5-pixel line leaves two pixels to copy.
    raster::SetDIBitsToDevice(wide.dc.handle(), 0, 0, 4, 1, 3, 0, 0, 1, bits.data(), &info, raster::DibRgbColours);
    EXPECT_EQ(wide.image.pixel(0, 0), rgb(3, 103, 203));
    EXPECT_EQ(wide.image.pixel(1, 0), rgb(4, 104, 204));
    // The request was four pixels wide, but the source ends after two, so the rest of the target
    // keeps its colour.
    EXPECT_EQ(wide.image.pixel(2, 0), Marker);
}

TEST(SetDIBitsToDevice, OtherFormatsAndHandlesDrawNothing)
{
    Canvas canvas(2, 1);
    const std::vector<std::uint8_t> bits = testLines(2, 1);
    raster::BitmapInfo info = header(2, 1);
    // Handle 0 belongs to no context; the call reports 0 lines instead of throwing.
    EXPECT_EQ(raster::SetDIBitsToDevice(0, 0, 0, 2, 1, 0, 0, 0, 1, bits.data(), &info, raster::DibRgbColours), 0);
    // A bit count of 32 is refused even though the handle and the size are valid.
    info.header.biBitCount = 32;
    EXPECT_EQ(raster::SetDIBitsToDevice(
                  canvas.dc.handle(), 0, 0, 2, 1, 0, 0, 0, 1, bits.data(), &info, raster::DibRgbColours),
        0);
    EXPECT_EQ(canvas.image.pixel(0, 0), Marker);
}

// Source and target for the key colour tests. The target is larger than the source and filled with
// the marker, so a skipped pixel shows as Marker and not as Key.
struct BlitFixture : ::testing::Test {
    // A 3 x 2 source: key everywhere but (0, 0) red, (2, 0) one unit off the
    // key and (1, 1) black.
    Canvas source{3, 2, Key};
    Canvas target{6, 5};
    void SetUp() override
    {
        source.image.setPixel(0, 0, rgb(255, 0, 0));
        source.image.setPixel(2, 0, rgb(254, 0, 255));
        source.image.setPixel(1, 1, rgb(0, 0, 0));
    }
};

TEST_F(BlitFixture, SkipsExactlyTheKeyColour)
{
    // Source (x, y) lands on target (x + 2, y + 1). The pixel one unit off the key has to be
    // copied, which rules out a comparison with tolerance.
    ASSERT_TRUE(raster::TransparentBlt(target.dc.handle(), 2, 1, 3, 2, source.dc.handle(), 0, 0, 3, 2, Key.value()));
    EXPECT_EQ(target.image.pixel(2, 1), rgb(255, 0, 0));
    EXPECT_EQ(target.image.pixel(3, 1), Marker);
    EXPECT_EQ(target.image.pixel(4, 1), rgb(254, 0, 255));
    EXPECT_EQ(target.image.pixel(2, 2), Marker);
    EXPECT_EQ(target.image.pixel(3, 2), rgb(0, 0, 0));
    EXPECT_EQ(target.image.pixel(4, 2), Marker);
}

TEST_F(BlitFixture, KeyUsesTheLowThreeBytesOnly)
{
    // The top bit is set in the key passed in, yet the pixels of the key colour must still be
    // skipped.
    ASSERT_TRUE(raster::TransparentBlt(
        target.dc.handle(), 0, 0, 3, 2, source.dc.handle(), 0, 0, 3, 2, 0x80000000u | Key.value()));
    EXPECT_EQ(target.image.pixel(1, 0), Marker);
}

TEST_F(BlitFixture, ClipsAtTheDestination)
{
    // With x = -2 source column 2 is the first one inside, at x = 0. With y = 4 the second source
    // row falls below the five-row target.
    ASSERT_TRUE(raster::TransparentBlt(target.dc.handle(), -2, 4, 3, 2, source.dc.handle(), 0, 0, 3, 2, Key.value()));
    EXPECT_EQ(target.image.pixel(0, 4), rgb(254, 0, 255)); // source (2, 0)
}

TEST_F(BlitFixture, StretchingOrReadingOffTheSourceFails)
{
    // Three separate refusals: a 3 x 2 source stretched to 6 x 4, a read of columns 1 to 3 from a
    // source that ends at column 2, and source handle 0.
    EXPECT_FALSE(raster::TransparentBlt(target.dc.handle(), 0, 0, 6, 4, source.dc.handle(), 0, 0, 3, 2, Key.value()));
    EXPECT_FALSE(raster::TransparentBlt(target.dc.handle(), 0, 0, 3, 2, source.dc.handle(), 1, 0, 3, 2, Key.value()));
    EXPECT_FALSE(raster::TransparentBlt(target.dc.handle(), 0, 0, 3, 2, 0, 0, 0, 3, 2, Key.value()));
    // A refused call must leave the target untouched, with no part of the valid area drawn first.
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(target.image.pixel(x, y), Marker);
        }
    }
}

TEST_F(BlitFixture, OverlappingCopyWithinOneImageReadsTheOriginal)
{
    // Source and destination overlap, shifted by one pixel. Copying in place from left to right
    // would write 10 to x = 1, read it back for x = 2 and end with 10 in all three places.
    Canvas strip(4, 1);
    strip.image.setPixel(0, 0, rgb(10, 0, 0));
    strip.image.setPixel(1, 0, rgb(20, 0, 0));
    strip.image.setPixel(2, 0, rgb(30, 0, 0));
    ASSERT_TRUE(raster::TransparentBlt(strip.dc.handle(), 1, 0, 3, 1, strip.dc.handle(), 0, 0, 3, 1, Key.value()));
    EXPECT_EQ(strip.image.pixel(1, 0), rgb(10, 0, 0));
    EXPECT_EQ(strip.image.pixel(2, 0), rgb(20, 0, 0));
    EXPECT_EQ(strip.image.pixel(3, 0), rgb(30, 0, 0));
}

} // namespace
