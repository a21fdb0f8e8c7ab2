#include "platform/text/TextMask.h"

#include "backends/qt/forms/FontResource.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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

std::u16string_view utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

std::string describe(const LabelFont& font, const QString& caption)
{
    return QStringLiteral("%1 px%2, \"%3\"")
        .arg(text::pixelSize(font.font, font.scale))
        .arg(font.font.weight >= 600 ? QStringLiteral(" bold") : QString(), caption)
        .toStdString();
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
    static void SetUpTestSuite() { ASSERT_TRUE(forms::FontResource::add(QUILLOMET_FONT_FILE)); }
    void TearDown() override { TextMask::forget(); }
};

// Placed character by character, a caption is pixel for pixel what the text
// engine's layout of the whole line gives: digits changing in every place,
// widths changing (99 to 100 days), leading and inner spaces, several lines.
TEST_F(TextMaskTest, PlacedByCharacterEqualsTheWholeLayout)
{
    const QStringList captions = {
        QStringLiteral("11小时29分钟55秒"),
        QStringLiteral("11小时29分钟54秒"),
        QStringLiteral("11小时29分钟0秒"),
        QStringLiteral("11小时28分钟59秒"),
        QStringLiteral("9小时0分钟0秒"),
        QStringLiteral("0小时0分钟1秒"),
        QStringLiteral("23小时59分钟59秒"),
        QStringLiteral("10小时10分钟10秒"),
        QStringLiteral("  9天"),
        QStringLiteral(" 99天"),
        QStringLiteral("100天"),
        QStringLiteral("1234567890天"),
        QStringLiteral("距离             还有"),
        QStringLiteral("2031高考"),
        QStringLiteral("2031高考\r\n 99天\n11小时29分钟55秒"),
    };
    for (const LabelFont& font : overlayFonts()) {
        for (const QString& caption : captions) {
            for (const QString& line : caption.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
                EXPECT_TRUE(TextMask::placesByCharacter(utf16(line), font.font, font.scale)) << describe(font, line);
            }
            EXPECT_EQ(*TextMask::render(utf16(caption), font.font, font.scale),
                TextMask::laidOutWhole(utf16(caption), font.font, font.scale))
                << describe(font, caption);
        }
    }
}

// Each caption redrawn from the one before it is the whole layout's mask, and
// the change it reports is exactly where the pixels differ.
TEST_F(TextMaskTest, ARedrawnCaptionAndItsChangeMatchTheWholeLayout)
{
    const QStringList ticks = {
        QStringLiteral("11小时29分钟55秒"),
        QStringLiteral("11小时29分钟54秒"),
        QStringLiteral("11小时29分钟53秒"),
        QStringLiteral("11小时29分钟53秒"),
        QStringLiteral("11小时29分钟0秒"),
        QStringLiteral("11小时28分钟59秒"),
        QStringLiteral("10小时0分钟0秒"),
        QStringLiteral("9小时59分钟59秒"),
        QStringLiteral("1:2"),
        QStringLiteral("0小时0分钟0秒"),
        QStringLiteral(" 99天"),
        QStringLiteral("100天"),
        QStringLiteral("  9天"),
        QString(),
        QStringLiteral("  8天"),
    };
    for (const LabelFont& font : overlayFonts()) {
        std::shared_ptr<const text::CoverageImage> mask = TextMask::render(utf16(ticks[0]), font.font, font.scale);
        for (qsizetype i = 1; i < ticks.size(); ++i) {
            const text::CoverageImage before = *mask;
            const TextMask::Change change = TextMask::change(mask, utf16(ticks[i]), font.font, font.scale);
            const text::CoverageImage expected = TextMask::laidOutWhole(utf16(ticks[i]), font.font, font.scale);
            EXPECT_EQ(*change.mask, expected) << describe(font, ticks[i]);
            EXPECT_EQ(change.changed, differingPixels(before, expected)) << describe(font, ticks[i]);
            // A copy of the same text asks for the same change.
            EXPECT_EQ(TextMask::change(mask, utf16(ticks[i]), font.font, font.scale).changed, change.changed)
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
    const QStringList captions = {
        QStringLiteral("12:30"),
        QStringLiteral("1\u20442"),
        QStringLiteral("e\u0301"),
        QStringLiteral("\u05D0\u05D1 12"),
        QStringLiteral("1\t2"),
    };
    for (const LabelFont& font : overlayFonts()) {
        for (const QString& caption : captions) {
            EXPECT_FALSE(TextMask::placesByCharacter(utf16(caption), font.font, font.scale)) << describe(font, caption);
            EXPECT_EQ(*TextMask::render(utf16(caption), font.font, font.scale),
                TextMask::laidOutWhole(utf16(caption), font.font, font.scale))
                << describe(font, caption);
        }
    }
}

} // namespace
