#include "platform/text/TextMask.h"

#include "tests/support/TextSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace raster {

void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ")-(" << rect.right << ", " << rect.bottom << ")";
}

} // namespace raster

namespace {

using text::TextMask;

struct LabelFont {
    text::Font font;
    double scale;
};

// The overlay's label fonts at the screen scales it meets.
std::vector<LabelFont> overlayFonts()
{
    std::vector<LabelFont> fonts;
    for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
        for (const float size : {48.0f, 150.0f}) {
            for (const std::int16_t weight : {400, 700})
                fonts.push_back({text::Font{u"Pelmora", size, weight}, scale});
        }
    }
    return fonts;
}

std::string describe(const LabelFont& font, std::u16string_view caption)
{
    return std::to_string(text::pixelSize(font.font, font.scale)) + " px" + (font.font.weight >= 600 ? " bold" : "") +
        ", \"" + test_support::utf8(caption) + "\"";
}

// Where two masks differ, worked out pixel by pixel; outside a mask is 0.
raster::Rect differingPixels(const text::CoverageImage& a, const text::CoverageImage& b)
{
    raster::Rect found;
    for (int y = 0; y < std::max(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::max(a.width(), b.width()); ++x) {
            if (a.at(x, y) == b.at(x, y))
                continue;
            found = found.isEmpty() ? raster::Rect{x, y, x + 1, y + 1}
                                    : raster::Rect{std::min(found.left, x), std::min(found.top, y),
                                          std::max(found.right, x + 1), std::max(found.bottom, y + 1)};
        }
    }
    return found;
}

class TextMaskTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(test_support::addShippedFont()); }
    void TearDown() override { TextMask::forget(); }
};

// Placed character by character, a caption is pixel for pixel what the text
// engine's layout of the whole line gives: digits changing in every place,
// widths changing (99 to 100 days), leading and inner spaces, several lines.
TEST_F(TextMaskTest, PlacedByCharacterEqualsTheWholeLayout)
{
    const std::u16string captions[] = {
        u"11小时29分钟55秒",
        u"11小时29分钟54秒",
        u"11小时29分钟0秒",
        u"11小时28分钟59秒",
        u"9小时0分钟0秒",
        u"0小时0分钟1秒",
        u"23小时59分钟59秒",
        u"10小时10分钟10秒",
        u"  9天",
        u" 99天",
        u"100天",
        u"1234567890天",
        u"距离             还有",
        u"2031高考",
        u"2031高考\r\n 99天\n11小时29分钟55秒",
    };
    for (const LabelFont& font : overlayFonts()) {
        for (const std::u16string& caption : captions) {
            for (const std::u16string_view line : test_support::linesOf(caption)) {
                EXPECT_TRUE(TextMask::placesByCharacter(line, font.font, font.scale)) << describe(font, line);
            }
            EXPECT_EQ(*TextMask::render(caption, font.font, font.scale),
                TextMask::laidOutWhole(caption, font.font, font.scale))
                << describe(font, caption);
        }
    }
}

// Each caption redrawn from the one before it is the whole layout's mask, and
// the change it reports is exactly where the pixels differ.
TEST_F(TextMaskTest, ARedrawnCaptionAndItsChangeMatchTheWholeLayout)
{
    const std::u16string ticks[] = {
        u"11小时29分钟55秒",
        u"11小时29分钟54秒",
        u"11小时29分钟53秒",
        u"11小时29分钟53秒",
        u"11小时29分钟0秒",
        u"11小时28分钟59秒",
        u"10小时0分钟0秒",
        u"9小时59分钟59秒",
        u"1:2",
        u"0小时0分钟0秒",
        u" 99天",
        u"100天",
        u"  9天",
        u"",
        u"  8天",
    };
    for (const LabelFont& font : overlayFonts()) {
        std::shared_ptr<const text::CoverageImage> mask = TextMask::render(ticks[0], font.font, font.scale);
        for (std::size_t i = 1; i < std::size(ticks); ++i) {
            const text::CoverageImage before = *mask;
            const TextMask::Change change = TextMask::change(mask, ticks[i], font.font, font.scale);
            const text::CoverageImage expected = TextMask::laidOutWhole(ticks[i], font.font, font.scale);
            EXPECT_EQ(*change.mask, expected) << describe(font, ticks[i]);
            EXPECT_EQ(change.changed, differingPixels(before, expected)) << describe(font, ticks[i]);
            // A copy of the same text asks for the same change.
            EXPECT_EQ(TextMask::change(mask, ticks[i], font.font, font.scale).changed, change.changed)
                << describe(font, ticks[i]);
            mask = change.mask;
        }
    }
}

// Text whose shape depends on its neighbours is laid out as a whole: a colon
// between digits (the font substitutes it), a fraction slash, marks, right-to-
// left text, tabs.
TEST_F(TextMaskTest, TextShapedByItsNeighboursIsLaidOutWhole)
{
    const std::u16string captions[] = {
        u"12:30",
        u"1\u20442",
        u"e\u0301",
        u"\u05D0\u05D1 12",
        u"1\t2",
    };
    for (const LabelFont& font : overlayFonts()) {
        for (const std::u16string& caption : captions) {
            EXPECT_FALSE(TextMask::placesByCharacter(caption, font.font, font.scale)) << describe(font, caption);
            EXPECT_EQ(*TextMask::render(caption, font.font, font.scale),
                TextMask::laidOutWhole(caption, font.font, font.scale))
                << describe(font, caption);
        }
    }
}

} // namespace
