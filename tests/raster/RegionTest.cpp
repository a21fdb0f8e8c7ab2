#include "platform/raster/Region.h"

#include "platform/raster/DeviceContext.h"
#include "platform/raster/Gdi.h"
#include "platform/raster/Image.h"
#include "platform/raster/Window.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using raster::Region;
using raster::rgb;

// Insets from the left (and, mirrored, the right) of each row, worked out from
// the pixel-centre rule. For a corner ellipse 2a wide and 2b high, pixel k of
// row j (both counted from the corner) has its centre at dx = a - k - 1/2,
// dy = b - j - 1/2 from the ellipse centre and stays when
// (dx / a)^2 + (dy / b)^2 <= 1.
struct SpanCase {
    const char* name;
    int left, top, right, bottom, ellipseWidth, ellipseHeight;
    std::vector<int> insets; // rows from the top; the shape mirrors top to bottom
};

TEST(Region, CornerInsetsFollowThePixelCentreRule)
{
    const SpanCase cases[] = {
        // 4 by 4: row 0, k = 0: (1.5/2)^2 * 2 = 1.125 > 1, out; k = 1: 0.25^2 + 0.75^2 = 0.625, in.
        // Row 1: k = 0: 0.5625 + 0.0625 = 0.625, in.
        {"ellipse 4", 0, 0, 6, 5, 4, 4, {1, 0, 0, 0, 1}},
        // 10 by 10: row 0 (dy = 4.5): k = 2 gives 0.25 + 0.81 > 1, k = 3 gives 0.09 + 0.81 = 0.9.
        // Row 1 (dy = 3.5): k = 0 gives 0.81 + 0.49 > 1, k = 1 gives 0.49 + 0.49 = 0.98.
        // Row 2 (dy = 2.5): k = 0 gives 0.81 + 0.25 = 1.06 > 1, k = 1 in.
        // Row 3 (dy = 1.5): k = 0 gives 0.81 + 0.09 = 0.9, in.
        {"ellipse 10", 0, 0, 20, 10, 10, 10, {3, 1, 1, 0, 0, 0, 0, 1, 1, 3}},
        // 6 wide, 2 high: row 0 (dy = 0.5 of b = 1): k = 0: (2.5/3)^2 + 0.25 = 0.94, in.
        {"flat ellipse", 0, 0, 8, 3, 6, 2, {0, 0, 0}},
        // 6 wide, 10 high: row 0 (dy = 4.5 of 5): k = 0: 0.694 + 0.81 > 1; k = 1: (1.5/3)^2 + 0.81 = 1.06 > 1;
        // k = 2: (0.5/3)^2 + 0.81 = 0.84, in. Row 1 (dy = 3.5): k = 0: 0.694 + 0.49 > 1; k = 1: 0.25 + 0.49, in.
        // Row 2 (dy = 2.5): k = 0: 0.694 + 0.25 = 0.944, in.
        {"tall ellipse", 0, 0, 8, 10, 6, 10, {2, 1, 0, 0, 0, 0, 0, 0, 1, 2}},
        // Ellipses of 0 or 1 pixel leave the corners square.
        {"ellipse 1", 0, 0, 4, 3, 1, 1, {0, 0, 0}},
        {"ellipse 0", 0, 0, 4, 3, 0, 0, {0, 0, 0}},
        {"negative ellipse", 0, 0, 4, 3, -6, -6, {0, 0, 0}},
        // An ellipse larger than the rectangle is cut to its size: 100 by 100 on 4 by 4 is 4 by 4.
        {"clamped ellipse", 2, 3, 6, 7, 100, 100, {1, 0, 0, 1}},
        // Corners given in the wrong order are put in order.
        {"reversed", 6, 5, 0, 0, 4, 4, {1, 0, 0, 0, 1}},
    };
    for (const SpanCase& c : cases) {
        const Region region = Region::roundRect(c.left, c.top, c.right, c.bottom, c.ellipseWidth, c.ellipseHeight);
        const raster::Rect bounds = region.bounds();
        ASSERT_EQ(bounds.height(), static_cast<std::int64_t>(c.insets.size())) << c.name;
        for (std::size_t row = 0; row < c.insets.size(); ++row) {
            const int y = bounds.top + static_cast<int>(row);
            EXPECT_EQ(region.span(y), (Region::Span{bounds.left + c.insets[row], bounds.right - c.insets[row]}))
                << c.name << " row " << row;
        }
        EXPECT_TRUE(region.span(bounds.top - 1).isEmpty()) << c.name;
        EXPECT_TRUE(region.span(bounds.bottom).isEmpty()) << c.name;
    }
}

TEST(Region, RightAndBottomEdgesAreOutside)
{
    const Region region = Region::roundRect(0, 0, 169, 41, 0, 0);
    EXPECT_TRUE(region.contains(168, 40));
    EXPECT_FALSE(region.contains(169, 20));
    EXPECT_FALSE(region.contains(20, 41));
    EXPECT_FALSE(region.contains(-1, 0));
}

struct Canvas {
    raster::Image image;
    raster::DeviceContext dc{image};
    Canvas(int width, int height)
        : image(width, height, rgb(255, 255, 255))
    {
    }

    // '#' for the pen colour, '.' for untouched white, '?' for anything else.
    std::vector<std::string> picture() const
    {
        std::vector<std::string> rows;
        for (int y = 0; y < image.height(); ++y) {
            std::string row;
            for (int x = 0; x < image.width(); ++x) {
                const raster::Colour c = image.pixel(x, y);
                row += c == rgb(32, 87, 170) ? '#' : c == rgb(255, 255, 255) ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

TEST(RoundRect, OutlineIsTheRegionsInnerBoundary)
{
    Canvas canvas(7, 6);
    canvas.dc.setPenColour(rgb(32, 87, 170));
    ASSERT_TRUE(raster::RoundRect(canvas.dc.handle(), 0, 0, 6, 5, 4, 4));
    EXPECT_EQ(canvas.picture(),
        (std::vector<std::string>{
            ".####..",
            "#....#.",
            "#....#.",
            "#....#.",
            ".####..",
            ".......",
        }));
}

TEST(RoundRect, LargerCornersStayConnected)
{
    // Rows 0 to 4 of the 10 by 10 corner: insets 3, 1, 1, 0, 0 (see the region cases).
    Canvas canvas(20, 10);
    canvas.dc.setPenColour(rgb(32, 87, 170));
    ASSERT_TRUE(raster::RoundRect(canvas.dc.handle(), 0, 0, 20, 10, 10, 10));
    EXPECT_EQ(canvas.picture(),
        (std::vector<std::string>{
            "...##############...",
            ".##..............##.",
            ".#................#.",
            "#..................#",
            "#..................#",
            "#..................#",
            "#..................#",
            ".#................#.",
            ".##..............##.",
            "...##############...",
        }));
}

TEST(RoundRect, SquareOutlineOnTheButtonEdge)
{
    // Outline (0, 0)-(168, 40) on a 169 by 41 surface: columns 0 and 167, rows 0 and 39.
    raster::Image image(169, 41, rgb(255, 255, 255));
    raster::DeviceContext dc(image);
    dc.setPenColour(rgb(99, 99, 99));
    ASSERT_TRUE(raster::RoundRect(dc.handle(), 0, 0, 168, 40, 1, 1));
    EXPECT_EQ(image.pixel(0, 0), rgb(99, 99, 99));
    EXPECT_EQ(image.pixel(167, 20), rgb(99, 99, 99));
    EXPECT_EQ(image.pixel(80, 39), rgb(99, 99, 99));
    EXPECT_EQ(image.pixel(167, 39), rgb(99, 99, 99));
    EXPECT_EQ(image.pixel(168, 20), rgb(255, 255, 255));
    EXPECT_EQ(image.pixel(80, 40), rgb(255, 255, 255));
    EXPECT_EQ(image.pixel(1, 1), rgb(255, 255, 255));
    EXPECT_EQ(image.pixel(166, 38), rgb(255, 255, 255));
}

TEST(RoundRect, PenDropsTheSystemColourBitAndUnknownHandlesDrawNothing)
{
    Canvas canvas(3, 3);
    canvas.dc.setPenColour(raster::Colour(0x80000000u | rgb(32, 87, 170).value()));
    ASSERT_TRUE(raster::RoundRect(canvas.dc.handle(), 0, 0, 3, 3, 0, 0));
    EXPECT_EQ(canvas.picture(), (std::vector<std::string>{"###", "#.#", "###"}));
    EXPECT_FALSE(raster::RoundRect(0, 0, 0, 3, 3, 0, 0));
}

class RecordingWindow : public raster::Window {
public:
    std::vector<std::optional<Region>> regions;
    std::vector<bool> redraws;
    void setWindowRegion(std::optional<Region> region, bool redraw) override
    {
        regions.push_back(region);
        redraws.push_back(redraw);
    }
};

TEST(WindowRegion, TheWindowTakesTheRegion)
{
    RecordingWindow window;
    const raster::Hrgn region = raster::CreateRoundRectRgn(0, 0, 169, 41, 4, 4);
    ASSERT_NE(region, 0);
    EXPECT_EQ(raster::SetWindowRgn(window.handle(), region, true), 1);
    ASSERT_EQ(window.regions.size(), 1u);
    EXPECT_EQ(window.regions[0], Region::roundRect(0, 0, 169, 41, 4, 4));
    EXPECT_TRUE(window.redraws[0]);
    // Handed over: the handle names nothing any more.
    EXPECT_EQ(raster::SetWindowRgn(window.handle(), region, true), 0);
    EXPECT_FALSE(raster::DeleteObject(region));
    EXPECT_EQ(raster::SetWindowRgn(window.handle(), 0, false), 1);
    EXPECT_EQ(window.regions.back(), std::nullopt);
}

TEST(WindowRegion, AMissingWindowStillUsesUpTheRegion)
{
    const raster::Hrgn region = raster::CreateRoundRectRgn(0, 0, 10, 10, 2, 2);
    raster::Hwnd gone;
    {
        RecordingWindow window;
        gone = window.handle();
    }
    EXPECT_EQ(raster::SetWindowRgn(gone, region, true), 0);
    EXPECT_FALSE(raster::DeleteObject(region));
}

} // namespace
