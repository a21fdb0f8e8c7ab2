#include "styled_button/FocusRect.h"

#include "platform/control/ImageSurface.h"
#include "tests/styled_button/RecordingSurface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using Dots = std::set<std::pair<int, int>>;

Dots blackPixels(const control::ImageSurface& surface)
{
    Dots dots;
    for (int y = 0; y < surface.image().height(); ++y) {
        for (int x = 0; x < surface.image().width(); ++x) {
            if (surface.image().pixel(x, y) == raster::Black) {
                dots.insert({x, y});
            } else {
                EXPECT_EQ(surface.image().pixel(x, y), raster::White) << x << "," << y;
            }
        }
    }
    return dots;
}

// Sides as given: top y = 2 and bottom y = H - 4 over x = 3, 5, ... up to
// W - 5; left x = 2 and right x = W - 4 over y = 4, 6, ... up to H - 4.
Dots expectedDots(int top, int bottom, int left, int right, int lastX, int lastY)
{
    Dots dots;
    for (int x = 3; x <= lastX; x += 2) {
        dots.insert({x, top});
        dots.insert({x, bottom});
    }
    for (int y = 4; y <= lastY; y += 2) {
        dots.insert({left, y});
        dots.insert({right, y});
    }
    return dots;
}

TEST(FocusDottedRect, ButtonOf169By41)
{
    control::ImageSurface surface(169, 41, raster::White);
    surface.setForeColor(raster::rgb(255, 0, 0));
    styled_button::DrawFocusDottedRect(surface);
    // Top and bottom rows 2 and 37 at x = 3 .. 163; columns 2 and 165 at y = 4 .. 36.
    const Dots dots = blackPixels(surface);
    EXPECT_EQ(dots, expectedDots(2, 37, 2, 165, 163, 36));
    EXPECT_EQ(dots.size(), std::size_t(81 * 2 + 17 * 2));
    EXPECT_TRUE(dots.count({163, 37}) && dots.count({165, 36}) && !dots.count({165, 38}));
    EXPECT_EQ(surface.foreColor(), raster::rgb(255, 0, 0));
}

TEST(FocusDottedRect, SmallSurfacesLoseSides)
{
    // 7 wide: W - 5 = 2, so no horizontal dots; the sides stand at x = 2 and 3.
    control::ImageSurface narrow(7, 41, raster::White);
    styled_button::DrawFocusDottedRect(narrow);
    EXPECT_EQ(blackPixels(narrow), expectedDots(2, 37, 2, 3, 2, 36));

    // 7 high: H - 4 = 3, so no vertical dots; the top and bottom rows are 2 and 3.
    control::ImageSurface low(169, 7, raster::White);
    styled_button::DrawFocusDottedRect(low);
    EXPECT_EQ(blackPixels(low), expectedDots(2, 3, 2, 165, 163, 3));
}

TEST(FocusDottedRect, DrawsTopLeftBottomRightInThatOrder)
{
    RecordingSurface surface(9, 9, 0, 0);
    styled_button::DrawFocusDottedRect(surface);
    // W - 5 = 4: x = 3; H - 4 = 5: y = 4.
    ASSERT_EQ(surface.pixels.size(), 4u);
    EXPECT_EQ(surface.pixels[0], (RecordingSurface::Printed{3, 2, raster::Black, u""}));
    EXPECT_EQ(surface.pixels[1], (RecordingSurface::Printed{2, 4, raster::Black, u""}));
    EXPECT_EQ(surface.pixels[2], (RecordingSurface::Printed{3, 5, raster::Black, u""}));
    EXPECT_EQ(surface.pixels[3], (RecordingSurface::Printed{5, 4, raster::Black, u""}));
}

} // namespace
