/*
 * Drives a drawing surface through its public calls and mostly judges it by the pixels read back
 * from its image. The tests cover the paths that change those pixels: erasing, single pixels, GDI
 * calls through the surface's handle, and pictures. The rest pin down refusals and lifetime: bad
 * fonts, text without a painter, and a handle kept too long. Each test builds its own surface, so
 * no drawing carries over.
 */
#include "platform/control/ImageSurface.h"

#include "platform/raster/Gdi.h"
#include "platform/raster/OverflowError.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using raster::Colour;
using raster::rgb;

TEST(ImageSurface, StartsOnTheButtonFaceAndErasesOnNewBackColour)
{
    control::ImageSurface surface(5, 3);
    EXPECT_EQ(surface.backColor(), control::SystemButtonFace);
    // (4, 2) is the last pixel of a 5 by 3 image, so the fill has to reach the far corner.
    EXPECT_EQ(surface.image().pixel(4, 2), rgb(240, 240, 240));
    EXPECT_EQ(surface.scaleWidth(), 5.0f);
    EXPECT_EQ(surface.scaleHeight(), 3.0f);

    surface.setPixel(1, 1, rgb(9, 9, 9));
    surface.setBackColor(raster::White);
    EXPECT_EQ(surface.image().pixel(1, 1), raster::White);

    // The pixel is drawn again because the colour change has already erased it; otherwise clear()
    // would have nothing to prove.
    surface.setPixel(1, 1, rgb(9, 9, 9));
    surface.clear();
    EXPECT_EQ(surface.image().pixel(1, 1), raster::White);
}

TEST(ImageSurface, PixelsUseFloatCoordinatesRoundedHalfToEven)
{
    control::ImageSurface surface(6, 6, raster::White);
    surface.setPixel(2.5f, 3.5f, rgb(1, 0, 0)); // lands on (2, 4)
    EXPECT_EQ(surface.image().pixel(2, 4), rgb(1, 0, 0));
    // Reading rounds as writing does: 2.4 goes to 2 and 3.6 to 4, the pixel just set.
    EXPECT_EQ(surface.readPixel(2.4f, 3.6f), rgb(1, 0, 0));
    // Columns run from 0 to 5, so 6 is the first one outside; such reads give all bits set instead
    // of throwing.
    EXPECT_EQ(surface.readPixel(6, 0), Colour(0xFFFFFFFFu));
    EXPECT_EQ(surface.readPixel(-1, 0), Colour(0xFFFFFFFFu));
    surface.setPixel(-3, 2, rgb(1, 0, 0)); // dropped
    surface.setPixel(0, 0, control::SystemButtonFace);
    EXPECT_EQ(surface.image().pixel(0, 0), rgb(240, 240, 240));
    // Being outside the image is harmless, but 3e10 does not even fit a 32-bit integer, and that
    // throws.
    EXPECT_THROW(surface.setPixel(3e10f, 0, raster::Black), raster::OverflowError);
}

TEST(ImageSurface, ForegroundColourIsThePenOfRoundRect)
{
    control::ImageSurface surface(4, 4, raster::White);
    surface.setForeColor(rgb(161, 189, 207));
    // Right and bottom are exclusive: the outline covers 0 to 2, which makes (2, 1) its right
    // edge, (1, 1) its interior and (3, 3) outside.
    raster::RoundRect(surface.hdc(), 0, 0, 3, 3, 1, 1);
    EXPECT_EQ(surface.image().pixel(0, 0), rgb(161, 189, 207));
    EXPECT_EQ(surface.image().pixel(2, 1), rgb(161, 189, 207));
    EXPECT_EQ(surface.image().pixel(1, 1), raster::White);
    EXPECT_EQ(surface.image().pixel(3, 3), raster::White);
}

TEST(ImageSurface, PictureSurfacesRenderTheirPictureAnew)
{
    control::ImageSurface picture(4, 4, raster::Black);
    // One opaque red pixel, then one with zero alpha, where the black background must remain.
    const auto red = std::make_shared<const raster::Picture>(2, 1, std::vector<std::uint32_t>{0xFFFF0000u, 0u});
    picture.setPicture(red);
    EXPECT_EQ(picture.image().width(), 4); // auto-size is off
    EXPECT_EQ(picture.image().pixel(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(picture.image().pixel(1, 0), raster::Black);

    picture.setPixel(3, 3, rgb(5, 5, 5));
    picture.setAutoSize(true);
    EXPECT_EQ(picture.image().width(), 2);
    EXPECT_EQ(picture.image().height(), 1);
    picture.setPixel(1, 0, rgb(5, 5, 5));
    picture.setPicture(red); // nothing of the earlier drawing stays
    EXPECT_EQ(picture.image().pixel(1, 0), raster::Black);
}

TEST(ImageSurface, RefusesAnEmptyOrUnusableFontAndKeepsItsOwn)
{
    control::ImageSurface surface(2, 2);
    const text::FontRef before = surface.font();
    ASSERT_NE(before, nullptr);
    EXPECT_THROW(surface.setFont(nullptr), std::invalid_argument);
    auto broken = std::make_shared<text::Font>();
    broken->size = 0.0f;
    EXPECT_THROW(surface.setFont(broken), std::invalid_argument);
    EXPECT_EQ(surface.font(), before);

    auto shared = std::make_shared<text::Font>();
    surface.setFont(shared);
    EXPECT_EQ(surface.font(), shared); // the same object, not a copy
}

TEST(ImageSurface, TextNeedsACaptionPainter)
{
    // This test program installs none: text must fail loudly, not draw nothing.
    control::ImageSurface surface(20, 20);
    EXPECT_THROW(surface.textWidth(u"a"), std::runtime_error);
    EXPECT_THROW(surface.print(u"a"), std::runtime_error);
}

TEST(ImageSurface, HandlesNameTheSurfaceOnlyWhileItLives)
{
    // Declared outside the inner scope so that the handle outlives its surface.
    raster::Hdc stale;
    {
        control::ImageSurface surface(3, 3);
        stale = surface.hdc();
        EXPECT_EQ(raster::deviceBounds(stale), (raster::Rect{0, 0, 3, 3}));
    }
    EXPECT_TRUE(raster::deviceBounds(stale).isEmpty());
}

} // namespace
