/*
 * Fixes the number formats and edge rules that drawing rests on: the byte order of colours and of
 * pixels in memory, twips per pixel, clipping, alpha blending and the life of handles. Layout
 * checks that need no running code are static assertions and fail at compile time. The other tests
 * draw into tiny images, or create and destroy objects, and then read the result back.
 */
#include "platform/raster/Colour.h"
#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"
#include "platform/raster/Picture.h"
#include "platform/raster/Units.h"
#include "platform/raster/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using raster::Colour;
using raster::rgb;

TEST(Colour, LayoutIsRedInTheLowByte)
{
    static_assert(rgb(1, 2, 3).value() == 0x030201u);
    static_assert(rgb(255, 0, 0).value() == 255u);
    static_assert(rgb(0, 0, 255).value() == 65536u * 255u);
    // The top bit marks a system colour and the low bits hold its number. The channels are read
    // from the low bits all the same, so this one gives red 15, which is no real shade of red.
    constexpr Colour system(0x8000000Fu);
    static_assert(system.isSystemColour() && !rgb(255, 255, 255).isSystemColour());
    static_assert(system.rgbOnly() == Colour(0x0Fu));
    static_assert(system.red() == 15 && system.green() == 0 && system.blue() == 0);
}

TEST(Units, TwipsArePixelsAtFifteenEach)
{
    // 169 pixels at 15 twips each.
    static_assert(raster::pixelsToTwips(169) == 2535);
    EXPECT_EQ(raster::twipsToPixels(2535), 169.0f);
    // Fractions are kept: 620 twips are about 41.33 pixels, not 41.
    EXPECT_EQ(raster::twipsToPixels(620), 620.0f / 15.0f);
}

TEST(Image, PixelsAreOpaqueRgbWordsInMemory)
{
    raster::Image image(2, 1, rgb(0x11, 0x22, 0x33));
    // Pixels in memory have red above green and blue, the reverse of a Colour value, under an
    // alpha byte of 255.
    EXPECT_EQ(image.bits()[0], 0xFF112233u);
    image.setPixel(1, 0, rgb(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(image.bits()[1], 0xFFAABBCCu);
    EXPECT_EQ(image.pixel(1, 0), rgb(0xAA, 0xBB, 0xCC));
}

TEST(Image, WritesOutsideAreDroppedAndFillsClip)
{
    raster::Image image(3, 3, rgb(9, 9, 9));
    image.setPixel(-1, 0, rgb(1, 1, 1));
    // Without a check of the column, index 0 * 3 + 3 would be pixel (0, 1) of the next row; the
    // loop below compares all nine pixels and would notice.
    image.setPixel(3, 0, rgb(1, 1, 1));
    image.setPixel(0, 3, rgb(1, 1, 1));
    image.fillRect({2, -5, 10, 2}, rgb(7, 7, 7)); // column 2, rows 0 and 1
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const bool filled = x == 2 && y < 2;
            EXPECT_EQ(image.pixel(x, y), filled ? rgb(7, 7, 7) : rgb(9, 9, 9)) << x << "," << y;
        }
    }
}

TEST(Image, RefusesNegativeSizes)
{
    EXPECT_THROW(raster::Image(-1, 4), std::invalid_argument);
    // Neither side is negative, but 10,000,000,000 pixels are more than a 32-bit count can hold.
    EXPECT_THROW(raster::Image(100000, 100000), std::invalid_argument);
}

TEST(Picture, RendersOverTheBackgroundByAlpha)
{
    // Alpha 128 of 200 over 100: (200 * 128 + 100 * 127 + 127) / 255 = 38427 / 255 = 150.
    const raster::Picture picture(3, 1, {0xFFC86432u, 0x00FFFFFFu, 0x80C8C8C8u});
    raster::Image image(4, 1, rgb(1, 2, 3));
    // Blends with the colour passed in, not with what the image held: the fully transparent pixel
    // 1 becomes (100, 100, 100) although it was (1, 2, 3).
    picture.renderOver(image, rgb(100, 100, 100));
    EXPECT_EQ(image.pixel(0, 0), rgb(200, 100, 50));
    EXPECT_EQ(image.pixel(1, 0), rgb(100, 100, 100));
    EXPECT_EQ(image.pixel(2, 0), rgb(150, 150, 150));
    EXPECT_EQ(image.pixel(3, 0), rgb(1, 2, 3)); // beyond the picture
    // Two by two needs four pixels, and three are given.
    EXPECT_THROW(raster::Picture(2, 2, {1u, 2u, 3u}), std::invalid_argument);
}

TEST(Handles, NameTheirObjectOnlyWhileItLives)
{
    raster::Image image(1, 1);
    raster::Hdc stale;
    {
        raster::DeviceContext dc(image);
        stale = dc.handle();
        EXPECT_NE(stale, 0);
        EXPECT_EQ(raster::DeviceContext::find(stale), &dc);
    }
    EXPECT_EQ(raster::DeviceContext::find(stale), nullptr);
    raster::DeviceContext reused(image); // takes the freed slot under a new generation
    EXPECT_NE(reused.handle(), stale);
    EXPECT_EQ(raster::DeviceContext::find(stale), nullptr);
    EXPECT_EQ(raster::DeviceContext::find(0), nullptr);
    EXPECT_EQ(raster::DeviceContext::find(-1), nullptr);
}

TEST(Handles, KindsDoNotMix)
{
    raster::Image image(1, 1);
    raster::DeviceContext dc(image);
    const raster::Hrgn region = raster::CreateRoundRectRgn(0, 0, 1, 1, 0, 0);
    EXPECT_EQ(raster::DeviceContext::find(region), nullptr);
    EXPECT_EQ(raster::Window::find(dc.handle()), nullptr);
    // A device context's handle is refused here; only the region's can be deleted, and only once.
    EXPECT_FALSE(raster::DeleteObject(dc.handle()));
    EXPECT_TRUE(raster::DeleteObject(region));
    EXPECT_FALSE(raster::DeleteObject(region));
}

TEST(Handles, SetRectStoresValuesUnchanged)
{
    raster::Rect rect;
    EXPECT_TRUE(raster::SetRect(rect, 10, 20, 5, -3));
    EXPECT_EQ(rect, (raster::Rect{10, 20, 5, -3}));
    // A right edge left of the left one makes the rectangle empty. Putting it in order swaps each
    // axis by itself: 10 to 5 becomes 5 to 10, and 20 to -3 becomes -3 to 20.
    EXPECT_TRUE(rect.isEmpty());
    EXPECT_EQ(rect.normalized(), (raster::Rect{5, -3, 10, 20}));
}

} // namespace
