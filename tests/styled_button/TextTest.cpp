// The buttons' text on the backend's text calls (Qt's font engine, or GDI in
// the Windows build): sizes, measures, where glyphs land and how they blend.
#include "platform/control/ImageSurface.h"
#include "platform/text/TextPainter.h"
#include "styled_button/ButtonCaption.h"
#include "tests/support/TextSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using raster::Colour;
using raster::rgb;

constexpr Colour Green = rgb(0, 255, 0);

text::FontRef buttonFont(float size = 15.0f)
{
    auto font = std::make_shared<text::Font>();
    font->name = u"宋体";
    font->size = size;
    return font;
}

TEST(Font, PointsBecomePixelsAt96Dpi)
{
    struct Case {
        float points;
        double scale;
        int pixels;
    };
    // size * 96 / 72 * scale: 15 -> 20, 9 -> 12, 7.5 -> 10, 9.375 -> 12.5 -> 12, 10.875 -> 14.5 -> 14; a form
    // at twice the density 15 -> 40, and at 1.25 7.5 -> 12.5 -> 12 and 10.5 -> 17.5 -> 18.
    for (const Case c : {Case{15, 1, 20}, Case{9, 1, 12}, Case{7.5f, 1, 10}, Case{9.375f, 1, 12}, Case{10.875f, 1, 14},
             Case{0.75f, 1, 1}, Case{0.1f, 1, 1}, Case{15, 2, 40}, Case{7.5f, 1.25, 12}, Case{10.5f, 1.25, 18}}) {
        text::Font font;
        font.size = c.points;
        EXPECT_EQ(text::pixelSize(font, c.scale), c.pixels) << c.points << " pt at " << c.scale;
    }
    for (float bad : {0.0f, -3.0f, 3072.5f, 5000.0f, std::numeric_limits<float>::quiet_NaN()}) {
        text::Font font;
        font.size = bad;
        EXPECT_THROW(text::pixelSize(font), std::invalid_argument) << bad;
    }
    text::Font largest;
    largest.size = text::MaxPoints;
    EXPECT_EQ(text::pixelSize(largest), 4096);
}

TEST(TextPainter, MeasuresTheWidestLineAndEveryLine)
{
    const text::Font font = *buttonFont();
    const text::TextExtent one = text::measureText(font, u"bb");
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    for (const char16_t* twoLines : {u"a\r\nbb", u"a\nbb", u"a\rbb"}) {
        const text::TextExtent two = text::measureText(font, twoLines);
        EXPECT_EQ(two.width, one.width);
        EXPECT_EQ(two.height, 2 * one.height);
    }
    // Ideographs of a Song face share one advance.
    EXPECT_EQ(text::measureText(font, u"开启倒计时").width, 5 * text::measureText(font, u"开").width);
    EXPECT_EQ(text::measureText(font, u"").width, 0);
}

struct Ink {
    int left = std::numeric_limits<int>::max(), top = std::numeric_limits<int>::max(), right = -1, bottom = -1;
    int pixels = 0;
    bool onlyBlendsOfGreenAndBlack = true;
};

Ink inkOn(const raster::Image& image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Colour c = image.pixel(x, y);
            ink.onlyBlendsOfGreenAndBlack &= c.red() == 0 && c.blue() == 0;
            if (c != Green) {
                ++ink.pixels;
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
        }
    }
    return ink;
}

TEST(TextPainter, GlyphsLandInTheirCellWithoutABackground)
{
    raster::Image image(120, 60, Green);
    const text::Font font = *buttonFont();
    text::drawText(image, font, 30, 12, raster::Black, u"中文");
    const text::TextExtent cell = text::measureText(font, u"中文");
    const Ink ink = inkOn(image);
    EXPECT_GT(ink.pixels, 20);
    EXPECT_TRUE(ink.onlyBlendsOfGreenAndBlack); // nothing but glyph ink over the green
    EXPECT_GE(ink.left, 30);
    EXPECT_GE(ink.top, 12);
    EXPECT_LE(ink.right, 30 + cell.width);
    EXPECT_LE(ink.bottom, 12 + cell.height);
}

TEST(TextPainter, WeightAndUnderlineAddInk)
{
    const auto inkOf = [](const text::Font& font) {
        raster::Image image(120, 40, Green);
        text::drawText(image, font, 2, 2, raster::Black, u"开启");
        return inkOn(image).pixels;
    };
    text::Font regular = *buttonFont();
    text::Font bold = regular;
    bold.weight = 700;
    text::Font underlined = regular;
    underlined.underline = true;
    EXPECT_GT(inkOf(bold), inkOf(regular));
    EXPECT_GT(inkOf(underlined), inkOf(regular));
}

// A glyph's coverage a blends its colour over a pixel as colour * a + pixel *
// (1 - a) in the stored values, for every face (a label's mask blends so):
// white on black and black on white then add up to 255 in every pixel, give
// or take the rounding of each term. Blending in linear light, as the toolkit
// does for the CFF faces it darkens (Noto Sans CJK for 黑体 where installed),
// lightens both and adds up to more.
TEST(TextPainter, CoverageBlendsInStoredValuesForEveryFace)
{
    for (const char16_t* face : {u"宋体", u"黑体", u"楷体", u"Tahoma"}) {
        text::Font font;
        font.name = face;
        font.size = 15;
        const std::u16string caption = u"距离高考 2012";
        raster::Image white(200, 40, raster::Black);
        raster::Image black(200, 40, rgb(255, 255, 255));
        text::drawText(white, font, 2, 2, rgb(255, 255, 255), caption);
        text::drawText(black, font, 2, 2, raster::Black, caption);
        const std::string name = test_support::utf8(text::fontFamilies(font).front());
        int ink = 0;
        int worst = 0;
        for (int y = 0; y < white.height(); ++y) {
            for (int x = 0; x < white.width(); ++x) {
                ink += white.pixel(x, y).red() != 0;
                worst = std::max(worst, std::abs(white.pixel(x, y).red() + black.pixel(x, y).red() - 255));
            }
        }
        EXPECT_GT(ink, 200) << name;
        EXPECT_LE(worst, 1) << name;
    }
}

// Text reaching over an edge is cut there, and what shows is what the same
// text shows further in.
TEST(TextPainter, TextOverAnEdgeIsCutNotMoved)
{
    text::Font font = *buttonFont();
    font.italic = true;
    font.underline = true;
    const std::u16string caption = u"开启 Wg\r\n第二行";
    raster::Image whole(200, 100, Green);
    text::drawText(whole, font, 40, 30, raster::Black, caption);
    struct Case {
        int x, y;
    };
    for (const Case c : {Case{-7, -5}, Case{-25, 10}, Case{10, -28}, Case{150, 70}}) {
        raster::Image cut(200, 100, Green);
        text::drawText(cut, font, c.x, c.y, raster::Black, caption);
        const int dx = 40 - c.x;
        const int dy = 30 - c.y;
        int compared = 0;
        for (int y = 0; y < cut.height(); ++y) {
            for (int x = 0; x < cut.width(); ++x) {
                if (x + dx < 0 || x + dx >= whole.width() || y + dy < 0 || y + dy >= whole.height())
                    continue;
                ASSERT_EQ(cut.pixel(x, y), whole.pixel(x + dx, y + dy)) << c.x << "," << c.y << " at " << x << "," << y;
                ++compared;
            }
        }
        EXPECT_GT(compared, 0);
    }
}

TEST(SurfaceText, CentredCaptionOnA169PixelButton)
{
    control::ImageSurface surface(169, 41, Green);
    surface.setFont(buttonFont());
    surface.setForeColor(raster::Black);
    const std::u16string caption = u"开启倒计时";
    const double tw = surface.textWidth(caption);
    const double th = surface.textHeight(caption);
    // Centre column, middle row: W/2 - TW/2 - 1 and H/2 - TH/2 - 1, halves to even.
    const int x = static_cast<int>(std::nearbyint(169 / 2.0 - tw / 2 - 1));
    const int y = static_cast<int>(std::nearbyint(41 / 2.0 - th / 2 - 1));
    styled_button::CaptionProperties properties;
    properties.ForeColor = raster::Black;
    styled_button::DrawButtonCaption(surface, properties, caption, 5);
    const Ink ink = inkOn(surface.image());
    EXPECT_GT(ink.pixels, 50);
    EXPECT_TRUE(ink.onlyBlendsOfGreenAndBlack);
    EXPECT_GE(ink.left, x);
    EXPECT_GE(ink.top, y);
    EXPECT_LE(ink.right, x + tw);
    EXPECT_LE(ink.bottom, y + th);
    // The text is centred: the ink's middle is within a few pixels of the surface's.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 169 / 2.0, 4.0);
}

TEST(SurfaceText, OutlineCopiesSpreadOnePixelEachWay)
{
    control::ImageSurface plain(120, 40, Green);
    control::ImageSurface outlined(120, 40, Green);
    styled_button::CaptionProperties properties;
    properties.CaptionEffectColor = raster::Black;
    properties.ForeColor = raster::Black;
    styled_button::DrawButtonCaption(plain, properties, u"开启", 5);
    properties.CaptionEffect = 4;
    styled_button::DrawButtonCaption(outlined, properties, u"开启", 5);
    const Ink one = inkOn(plain.image());
    const Ink five = inkOn(outlined.image());
    EXPECT_EQ(five.left, one.left - 1);
    EXPECT_EQ(five.right, one.right + 1);
    EXPECT_EQ(five.top, one.top - 1);
    EXPECT_EQ(five.bottom, one.bottom + 1);
}

TEST(SurfaceText, PrintMovesToTheNextLine)
{
    control::ImageSurface surface(60, 60, Green);
    surface.setFont(buttonFont());
    surface.setCurrentX(7);
    surface.setCurrentY(3);
    surface.print(u"开");
    EXPECT_EQ(surface.currentX(), 0.0f);
    EXPECT_EQ(surface.currentY(), 3.0f + surface.textHeight(u"开"));
}

} // namespace
