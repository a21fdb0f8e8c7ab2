// The text masks and word wrap on a glyph source of boxes, whose every pixel
// is known: each character is one face's glyph, a filled box of a size and
// advance fixed by the character, so each expected mask below is worked out
// from those sizes.
#include "platform/text/GlyphSource.h"
#include "platform/text/TextMask.h"
#include "platform/text/TextWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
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

// 12 pt: 16 pixels at scale 1. Each line is 16 pixels high, its baseline 12
// below its top. ASCII characters advance 8 pixels, all others 16. A glyph's
// box spans its advance less a pixel either side; a digit d is 2 + d pixels
// high, every other character 12; a space has no ink. '~' reaches 1000 pixels
// up, as a damaged font's glyph would. '天' comes from a second face. After a
// ':' the next glyph moves 2 pixels back, as a font's rule would move it: the
// colon is listed in the first face's substitution table.
const text::Font BoxFont{u"Boxes", 12.0f};
constexpr int Ascent = 12;
constexpr int LineSpacing = 16;
constexpr char16_t OtherFace = u'天';

int advanceOf(char16_t c) { return c < 0x80 ? 8 : 16; }

// A substitution table (GSUB) with one feature, 'liga', whose one lookup
// substitutes one glyph, covered: the colon's.
std::vector<std::uint8_t> substitutionOfTheColon()
{
    std::vector<std::uint8_t> bytes;
    const auto u16 = [&bytes](unsigned value) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    };
    u16(1), u16(0); // version 1.0
    u16(10), u16(12), u16(26); // script list, feature list, lookup list
    u16(0); // 10: no scripts
    u16(1), u16('l' << 8 | 'i'), u16('g' << 8 | 'a'), u16(8); // 12: one feature record
    u16(0), u16(1), u16(0); // 20: feature: no parameters, lookup 0
    u16(1), u16(4); // 26: one lookup
    u16(1), u16(0), u16(1), u16(8); // 30: single substitution, one subtable
    u16(1), u16(6), u16(1); // 38: format 1, coverage at +6, delta 1
    u16(1), u16(1), u16(u':'); // 44: coverage format 1: the colon
    return bytes;
}

class BoxFace : public text::Face {
public:
    BoxFace(std::string key, std::function<bool(char16_t)> has, std::vector<std::uint8_t> gsub)
        : m_key(std::move(key))
        , m_has(std::move(has))
        , m_gsub(std::move(gsub))
    {
    }
    const std::string& key() const override { return m_key; }
    std::string familyName() const override { return m_key; }
    double pixelSize() const override { return 16; }
    std::vector<std::uint32_t> glyphIndexes(std::u16string_view text) const override
    {
        std::vector<std::uint32_t> glyphs;
        for (const char16_t c : text)
            glyphs.push_back(m_has(c) ? c : 0);
        return glyphs;
    }
    text::GlyphBox boundingBox(std::uint32_t glyph) const override
    {
        const auto c = static_cast<char16_t>(glyph);
        if (c == u' ')
            return {};
        const double height = c == u'~' ? 1000 : c >= u'0' && c <= u'9' ? 2 + (c - u'0') : 12;
        return {1, -height, advanceOf(c) - 1.0, 0};
    }
    text::CoverageImage coverage(std::uint32_t, raster::Rect cell) const override
    {
        text::CoverageImage image(static_cast<std::int32_t>(cell.width()), static_cast<std::int32_t>(cell.height()));
        for (int y = 0; y < image.height(); ++y)
            std::fill_n(image.row(y), image.width(), std::uint8_t{255});
        return image;
    }
    std::vector<std::uint8_t> table(std::string_view tag) const override
    {
        return tag == "GSUB" ? m_gsub : std::vector<std::uint8_t>{};
    }

private:
    std::string m_key;
    std::function<bool(char16_t)> m_has;
    std::vector<std::uint8_t> m_gsub;
};

class BoxSource : public text::GlyphSource {
public:
    text::LineMetrics lineMetrics(const text::Font& font, double scale) override
    {
        check(font, scale);
        return {Ascent, LineSpacing};
    }
    std::optional<text::LaidOutLine> layOutLine(std::u16string_view line, const text::Font& font, double scale) override
    {
        check(font, scale);
        text::LaidOutLine laidOut;
        laidOut.ascent = Ascent;
        int pen = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const std::shared_ptr<const text::Face>& face = line[i] == OtherFace ? m_other : m_boxes;
            if (laidOut.runs.empty() || laidOut.runs.back().face != face)
                laidOut.runs.push_back({face, {}});
            if (i > 0 && line[i - 1] == u':')
                pen -= 2;
            laidOut.runs.back().glyphs.push_back({line[i], double(pen), double(Ascent)});
            pen += advanceOf(line[i]);
        }
        laidOut.width = pen;
        return laidOut;
    }
    double textWidth(std::u16string_view text, const text::Font& font, double scale) override
    {
        return layOutLine(text, font, scale)->width;
    }
    std::uint64_t generation() const override { return 0; }
    void warn(const std::string& message) override { warnings.push_back(message); }

    std::vector<std::string> warnings;

private:
    // Only the one font, at scale 1 or 2 (the boxes are the same).
    static void check(const text::Font& font, double scale)
    {
        ASSERT_EQ(font.name, BoxFont.name);
        ASSERT_TRUE(scale == 1 || scale == 2);
    }

    std::shared_ptr<const text::Face> m_boxes = std::make_shared<BoxFace>(
        "boxes", [](char16_t c) { return c != OtherFace; }, substitutionOfTheColon());
    std::shared_ptr<const text::Face> m_other = std::make_shared<BoxFace>(
        "other", [](char16_t c) { return c == OtherFace; }, std::vector<std::uint8_t>{});
};

// An image of width x height with every pixel of the given boxes covered.
text::CoverageImage covered(int width, int height, std::initializer_list<raster::Rect> boxes)
{
    text::CoverageImage image(width, height);
    for (const raster::Rect& box : boxes) {
        for (int y = box.top; y < box.bottom; ++y)
            std::fill(image.row(y) + box.left, image.row(y) + box.right, std::uint8_t{255});
    }
    return image;
}

class BoxGlyphsTest : public ::testing::Test {
protected:
    BoxSource source;
    text::InstalledGlyphSource installed{source};
};

TEST(NoGlyphSource, EveryCallThatNeedsGlyphsThrows)
{
    const auto mask = std::make_shared<const text::CoverageImage>(1, 1);
    const std::function<void()> calls[] = {
        [] { TextMask::render(u"1", BoxFont, 1); },
        [&] { TextMask::change(mask, u"1", BoxFont, 1); },
        [] { TextMask::laidOutWhole(u"1", BoxFont, 1); },
        [] { TextMask::placesByCharacter(u"1", BoxFont, 1); },
        [] { text::wrapText(u"1 2", BoxFont, 1, 8); },
    };
    for (const auto& call : calls)
        EXPECT_THROW(call(), std::runtime_error);
}

// Each character's box at the pen, summed advances; one line per line break.
TEST_F(BoxGlyphsTest, GlyphsArePlacedAtTheSummedAdvances)
{
    struct Case {
        std::u16string_view caption;
        text::CoverageImage expected;
    };
    const Case cases[] = {
        // '1' at 0: columns 1-6, rows 9-11; '0' at 8: columns 9-14, rows 10-11;
        // the space at 16; '3' at 24: columns 25-30, rows 7-11.
        {u"10 3", covered(31, 12, {{1, 9, 7, 12}, {9, 10, 15, 12}, {25, 7, 31, 12}})},
        // Two wide characters from the other face: columns 1-14 and 17-30.
        {u"天天", covered(31, 12, {{1, 0, 15, 12}, {17, 0, 31, 12}})},
        // The second line 16 pixels lower; an empty line between them.
        {u"9\r\n\n2", covered(7, 44, {{1, 1, 7, 12}, {1, 32 + 8, 7, 44}})},
        // Nothing to draw: one uncovered pixel.
        {u"  ", covered(1, 1, {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption.begin(), c.caption.end()));
        EXPECT_EQ(*TextMask::render(c.caption, BoxFont, 1), c.expected);
        EXPECT_EQ(TextMask::laidOutWhole(c.caption, BoxFont, 1), c.expected);
    }
}

// A line is placed character by character only where no rule of the font
// starts at one of its glyphs and all come from one face; elsewhere the
// source's layout of the whole line (here moved by the colon's rule) is used.
TEST_F(BoxGlyphsTest, LinesWithRulesOrSeveralFacesAreLaidOutWhole)
{
    struct Case {
        std::u16string_view line;
        bool byCharacter;
        text::CoverageImage expected;
    };
    const Case cases[] = {
        {u"12", true, covered(15, 12, {{1, 9, 7, 12}, {9, 8, 15, 12}})},
        // ':' at 0 (columns 1-6, rows 0-11); '2' moved back to 6: columns 7-12.
        {u":2", false, covered(13, 12, {{1, 0, 7, 12}, {7, 8, 13, 12}})},
        // '1' from the first face, '天' at 8 from the other: columns 9-22.
        {u"1天", false, covered(23, 12, {{1, 9, 7, 12}, {9, 0, 23, 12}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        EXPECT_EQ(TextMask::placesByCharacter(c.line, BoxFont, 1), c.byCharacter);
        EXPECT_EQ(*TextMask::render(c.line, BoxFont, 1), c.expected);
        EXPECT_EQ(TextMask::laidOutWhole(c.line, BoxFont, 1), c.expected);
    }
}

// Labels with equal captions in equal fonts share one mask; another caption,
// font or scale has its own, and forget drops them all.
TEST_F(BoxGlyphsTest, EqualCaptionsShareOneMask)
{
    const std::shared_ptr<const text::CoverageImage> first = TextMask::render(u"12", BoxFont, 1);
    EXPECT_EQ(TextMask::render(u"12", BoxFont, 1), first);
    EXPECT_EQ(TextMask::render(std::u16string(u"x12").substr(1), BoxFont, 1), first);
    EXPECT_NE(TextMask::render(u"13", BoxFont, 1), first);
    EXPECT_NE(TextMask::render(u"12", BoxFont, 2), first);
    text::Font bold = BoxFont;
    bold.weight = 700;
    EXPECT_NE(TextMask::render(u"12", bold, 1), first);
    const TextMask::Change same = TextMask::change(first, u"12", BoxFont, 1);
    EXPECT_EQ(same.mask, first);
    EXPECT_TRUE(same.changed.isEmpty());
    TextMask::forget();
    const std::shared_ptr<const text::CoverageImage> again = TextMask::render(u"12", BoxFont, 1);
    EXPECT_NE(again, first);
    EXPECT_EQ(*again, *first);
}

// One digit changing: the change is the rectangle where its old and new boxes
// differ, the same for every copy of the label that asks, and the new mask is
// the caption's own.
TEST_F(BoxGlyphsTest, AChangedDigitChangesOnlyWhereItsBoxesDiffer)
{
    struct Case {
        std::u16string_view before, after;
        raster::Rect changed;
    };
    const Case cases[] = {
        // '0' (rows 10-11) becomes '3' (rows 7-11) at columns 9-14.
        {u"10", u"13", {9, 7, 15, 10}},
        // '3' becomes '0': the same pixels.
        {u"13", u"10", {9, 7, 15, 10}},
        // The mask narrows from 15 to 7 columns: the second box goes.
        {u"13", u"1", {9, 7, 15, 12}},
        // It widens: a third box at 16, columns 17-22, rows 3-11 ('7').
        {u"13", u"137", {17, 3, 23, 12}},
        // Equal boxes ('1' for '1') but another caption.
        // The second '1' moves from 16 to 8: columns 17-22 and 9-14 differ.
        {u"1 1", u"11", {9, 9, 23, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.after.begin(), c.after.end()));
        TextMask::forget();
        const std::shared_ptr<const text::CoverageImage> before = TextMask::render(c.before, BoxFont, 1);
        const TextMask::Change change = TextMask::change(before, c.after, BoxFont, 1);
        EXPECT_EQ(change.changed, c.changed);
        EXPECT_EQ(TextMask::change(before, c.after, BoxFont, 1).changed, c.changed);
        EXPECT_EQ(*change.mask, TextMask::laidOutWhole(c.after, BoxFont, 1));
        // From a mask that is not kept: compared whole, the same rectangle.
        const auto copy = std::make_shared<const text::CoverageImage>(*before);
        EXPECT_EQ(TextMask::change(copy, c.after, BoxFont, 1).changed, c.changed);
    }
}

// A glyph reaching far beyond its em is left out, with one warning.
TEST_F(BoxGlyphsTest, AnImplausibleGlyphIsLeftOutWithOneWarning)
{
    EXPECT_EQ(*TextMask::render(u"1~~", BoxFont, 1), covered(7, 12, {{1, 9, 7, 12}}));
    EXPECT_EQ(*TextMask::render(u"~1", BoxFont, 1), covered(15, 12, {{9, 9, 15, 12}}));
    EXPECT_EQ(source.warnings.size(), 1u);
}

// Lines break greedily where the text allows: after blanks (which hang past
// the width), between wide characters but not before closing punctuation,
// and inside a word too wide for a line of its own.
TEST_F(BoxGlyphsTest, WrapBreaksWhereTheTextAllows)
{
    struct Case {
        std::u16string_view text;
        int width;
        std::u16string_view wrapped;
    };
    const Case cases[] = {
        // "12 34" is 40 wide without the last blank; "12 34 56" 64.
        {u"12 34 56", 40, u"12 34 \n56"},
        {u"12 34 56", 39, u"12 \n34 \n56"},
        // Blanks hang: "12" fits in 16 whatever blanks follow.
        {u"12    34", 16, u"12    \n34"},
        // 16 a wide character.
        {u"天天天天天", 40, u"天天\n天天\n天"},
        // Never before the full stop: the second 天 goes with it.
        {u"天天。", 40, u"天\n天。"},
        // A word of 56 in 20: as many characters as fit, at least one.
        {u"1234567", 20, u"12\n34\n56\n7"},
        {u"1234", 4, u"1\n2\n3\n4"},
        // Line breaks kept as line feeds; no width, no breaks.
        {u"1\r\n2\r3", 100, u"1\n2\n3"},
        {u"12 34\r\n", 0, u"12 34\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()) + " in " + std::to_string(c.width));
        EXPECT_EQ(text::wrapText(c.text, BoxFont, 1, c.width), c.wrapped);
    }
}

} // namespace
