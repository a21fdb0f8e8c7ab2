// The glyph source on GDI, with the shipped font registered for this process
// alone: its faces, glyphs, tables and lines, and the text masks and word
// wrap drawn on it.
#include "backends/win32/text/GdiGlyphSource.h"

#include "platform/text/TextMask.h"
#include "platform/text/TextWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using text::TextMask;

const text::Font Pelmora{u"Pelmora", 48.0f};

std::string utf8(std::u16string_view text)
{
    std::string bytes;
    for (const char16_t c : text) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | c >> 6);
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | c >> 12);
            bytes += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

class GdiGlyphSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_GT(AddFontResourceExW(QUILLOMET_FONT_FILE, FR_PRIVATE, nullptr), 0) << GetLastError();
    }
    static void TearDownTestSuite() { RemoveFontResourceExW(QUILLOMET_FONT_FILE, FR_PRIVATE, nullptr); }
    void TearDown() override { TextMask::forget(); }

    text::GdiGlyphSource source;
    text::InstalledGlyphSource installed{source};
};

// The ink's rows and columns in a coverage image: [top, bottom) x [left, right).
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
};

InkBox inkOf(const text::CoverageImage& image)
{
    InkBox box{image.width(), image.height(), 0, 0, false};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.at(x, y) == 0)
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1),
                true};
        }
    }
    return box;
}

TEST_F(GdiGlyphSourceTest, TheRegisteredFontIsItsOwnFaceAndChineseComesFromASecond)
{
    // Pelmora holds the overlay's own ideographs (高考天...) but not the
    // common ones, so a Chinese face follows it; 一 and 二 come from that.
    const std::vector<std::u16string> families = source.families(Pelmora);
    ASSERT_EQ(families.size(), 2u);
    EXPECT_EQ(families[0], u"Pelmora");
    const std::optional<text::LaidOutLine> line = source.layOutLine(u"2031高考一二", Pelmora, 1.0);
    ASSERT_TRUE(line);
    ASSERT_GE(line->runs.size(), 2u); // runs of one face may still split by script
    std::size_t inPelmora = 0;
    for (std::size_t i = 0; i + 1 < line->runs.size(); ++i) {
        EXPECT_EQ(line->runs[i].face->familyName(), "Pelmora");
        inPelmora += line->runs[i].glyphs.size();
    }
    EXPECT_EQ(inPelmora, 6u);
    EXPECT_EQ(line->runs.back().face->familyName(), utf8(families[1]));
    EXPECT_EQ(line->runs.back().glyphs.size(), 2u);
    EXPECT_EQ(line->runs[0].face->pixelSize(), 64); // 48 pt at 96 dpi
    // Faces of one font at one size share a key; another size is another face.
    const std::optional<text::LaidOutLine> again = source.layOutLine(u"7", Pelmora, 1.0);
    const std::optional<text::LaidOutLine> larger = source.layOutLine(u"7", Pelmora, 2.0);
    ASSERT_TRUE(again && larger);
    EXPECT_EQ(again->runs[0].face->key(), line->runs[0].face->key());
    EXPECT_NE(larger->runs[0].face->key(), line->runs[0].face->key());
}

// Whether the family's face maps the common ideographs of a caption: it is
// drawn alone, and its glyphs for them are there. (Its own name for itself may
// be another: SimSun is 宋体 on a Chinese system.)
bool drawsChinese(text::GdiGlyphSource& source, const std::u16string& family)
{
    const text::Font font{family, 12.0f};
    const std::optional<text::LaidOutLine> line = source.layOutLine(u"的一是", font, 1.0);
    if (source.families(font) != std::vector<std::u16string>{family} || !line || line->runs.size() != 1)
        return false;
    const std::vector<std::uint32_t> glyphs = line->runs[0].face->glyphIndexes(u"的一是");
    return std::count(glyphs.begin(), glyphs.end(), 0u) == 0;
}

// Design fonts map as on Linux: 宋体 to the system's SimSun where it has one,
// else (under Wine, whose faces are fontconfig's) to the Song equivalent the
// Qt backend picks; whatever the design names, the list holds a face that
// draws Chinese.
TEST_F(GdiGlyphSourceTest, DesignFontsMapToFacesThatDrawChinese)
{
    const std::vector<std::u16string> song = source.families(text::Font{u"宋体"});
    ASSERT_EQ(song.size(), 1u);
    const std::vector<std::u16string> simsun = source.families(text::Font{u"SimSun"});
    const bool systemSong = simsun.front() == u"SimSun";
    if (!systemSong) {
        EXPECT_EQ(song.front(), u"AR PL UMing CN");
        EXPECT_EQ(simsun, song);
    }
    EXPECT_TRUE(drawsChinese(source, song.front()));
    EXPECT_EQ(source.families(text::Font{u"simsun"}), simsun);
    for (const char16_t* name : {u"Tahoma", u"MS Sans Serif", u"No Such Face", u"楷体", u"黑体", u"", u"Pelmora"}) {
        SCOPED_TRACE(utf8(name));
        const std::vector<std::u16string> list = source.families(text::Font{name});
        EXPECT_TRUE(drawsChinese(source, list.back()));
    }
    EXPECT_EQ(source.families(text::Font{u"No Such Face"}), systemSong ? simsun : song); // the Song face stands in
}

// Every glyph's coverage fills its cell, GDI's black box: the outline's box
// rounded outwards, so the ink reaches within a pixel of each edge (a row or
// column the outline barely enters may stay empty). It holds only the 65 grey
// levels scaled by round(v * 255 / 64).
TEST_F(GdiGlyphSourceTest, GlyphCoverageFillsItsCellInTheGreyLevels)
{
    std::vector<int> levels;
    for (int v = 0; v <= 64; ++v)
        levels.push_back((v * 255 + 32) / 64);
    for (const char16_t* caption : {u"2031", u"高考", u"Wg"}) {
        const std::optional<text::LaidOutLine> line = source.layOutLine(caption, Pelmora, 1.0);
        ASSERT_TRUE(line);
        for (const text::GlyphRun& run : line->runs) {
            for (const text::PositionedGlyph& g : run.glyphs) {
                SCOPED_TRACE(run.face->familyName() + " glyph " + std::to_string(g.glyph));
                const text::GlyphBox box = run.face->boundingBox(g.glyph);
                ASSERT_FALSE(box.isEmpty());
                ASSERT_TRUE(TextMask::isPlausibleGlyph(box, run.face->pixelSize()));
                const raster::Rect cell{static_cast<int>(box.left), static_cast<int>(box.top),
                    static_cast<int>(box.right), static_cast<int>(box.bottom)};
                const text::CoverageImage coverage = run.face->coverage(g.glyph, cell);
                ASSERT_EQ(coverage.width(), cell.width());
                ASSERT_EQ(coverage.height(), cell.height());
                const InkBox ink = inkOf(coverage);
                EXPECT_TRUE(ink.any);
                EXPECT_LE(ink.left, 1);
                EXPECT_LE(ink.top, 1);
                EXPECT_GE(ink.right, cell.width() - 1);
                EXPECT_GE(ink.bottom, cell.height() - 1);
                for (int y = 0; y < coverage.height(); ++y) {
                    for (int x = 0; x < coverage.width(); ++x)
                        ASSERT_TRUE(std::binary_search(levels.begin(), levels.end(), coverage.at(x, y)))
                            << x << "," << y;
                }
            }
        }
    }
    // A space has no ink.
    const std::optional<text::LaidOutLine> space = source.layOutLine(u" ", Pelmora, 1.0);
    ASSERT_TRUE(space && space->runs.size() == 1 && space->runs[0].glyphs.size() == 1);
    EXPECT_TRUE(space->runs[0].face->boundingBox(space->runs[0].glyphs[0].glyph).isEmpty());
    EXPECT_GT(space->width, 0);
}

TEST_F(GdiGlyphSourceTest, GlyphIndexesAndTablesComeFromTheFontFile)
{
    const std::optional<text::LaidOutLine> line = source.layOutLine(u"20", Pelmora, 1.0);
    ASSERT_TRUE(line);
    const text::Face& face = *line->runs[0].face;
    const std::vector<std::uint32_t> mapped = face.glyphIndexes(u"20\u4E00");
    ASSERT_EQ(mapped.size(), 3u);
    EXPECT_EQ(mapped[0], line->runs[0].glyphs[0].glyph);
    EXPECT_EQ(mapped[1], line->runs[0].glyphs[1].glyph);
    EXPECT_NE(mapped[0], mapped[1]);
    EXPECT_EQ(mapped[2], 0u); // no ideographs in Pelmora
    // Every table starts with its version: 'head' 1.0 with its magic number
    // at 12, GSUB 1.x; a tag the file lacks gives nothing.
    const std::vector<std::uint8_t> head = face.table("head");
    ASSERT_GE(head.size(), 54u);
    EXPECT_EQ((std::vector<std::uint8_t>{head[0], head[1], head[2], head[3]}), (std::vector<std::uint8_t>{0, 1, 0, 0}));
    EXPECT_EQ((std::vector<std::uint8_t>{head[12], head[13], head[14], head[15]}),
        (std::vector<std::uint8_t>{0x5F, 0x0F, 0x3C, 0xF5}));
    const std::vector<std::uint8_t> gsub = face.table("GSUB");
    ASSERT_GE(gsub.size(), 10u);
    EXPECT_EQ(gsub[0] << 8 | gsub[1], 1);
    EXPECT_TRUE(face.table("zzzz").empty());
}

// A line's glyphs sit at the sums of the advances before them, on the
// baseline one ascent below its top, and its width is the sum of them all.
TEST_F(GdiGlyphSourceTest, ALineIsItsCharactersOneAfterAnother)
{
    const std::u16string caption = u"11小时29分钟55秒";
    const std::optional<text::LaidOutLine> line = source.layOutLine(caption, Pelmora, 1.25);
    ASSERT_TRUE(line);
    double pen = 0;
    std::size_t at = 0;
    for (const text::GlyphRun& run : line->runs) {
        for (const text::PositionedGlyph& g : run.glyphs) {
            const char16_t c = caption[at++];
            const std::optional<text::LaidOutLine> alone = source.layOutLine(std::u16string_view(&c, 1), Pelmora, 1.25);
            ASSERT_TRUE(alone && alone->runs.size() == 1 && alone->runs[0].glyphs.size() == 1);
            EXPECT_EQ(g.glyph, alone->runs[0].glyphs[0].glyph) << at;
            EXPECT_EQ(g.x, pen) << at;
            EXPECT_EQ(g.y, line->ascent) << at;
            pen += alone->width;
        }
    }
    EXPECT_EQ(at, caption.size());
    EXPECT_EQ(line->width, pen);
    EXPECT_EQ(source.textWidth(caption, Pelmora, 1.25), pen);
    EXPECT_EQ(line->ascent, std::max(source.lineMetrics(Pelmora, 1.25).ascent, line->ascent));
}

// Placed character by character, a caption is pixel for pixel the whole
// line's layout: the overlay's texts at the scales it meets.
TEST_F(GdiGlyphSourceTest, PlacedByCharacterEqualsTheWholeLayout)
{
    const std::u16string captions[] = {
        u"11小时29分钟55秒",
        u"9小时0分钟0秒",
        u" 99天",
        u"100天",
        u"1234567890",
        u"2031高考",
        u"2031一二", // two faces: laid out whole
        u"2031高考\r\n 99天\n11小时29分钟55秒",
    };
    for (const double scale : {1.0, 1.25, 2.0}) {
        for (const std::int16_t weight : {400, 700}) {
            const text::Font font{u"Pelmora", 48.0f, weight};
            for (const std::u16string& caption : captions) {
                SCOPED_TRACE(utf8(caption) + " at " + std::to_string(scale) + ", weight " + std::to_string(weight));
                EXPECT_EQ(*TextMask::render(caption, font, scale), TextMask::laidOutWhole(caption, font, scale));
            }
            EXPECT_TRUE(TextMask::placesByCharacter(u"1234567890", font, scale));
            EXPECT_TRUE(TextMask::placesByCharacter(u"小时分钟秒天", font, scale));
        }
    }
}

// "2031高考" at 48 pt: a 64 pixel em. Digits and ideographs stand on one
// baseline; together their ink spans at least three quarters of the em (an
// ideograph alone fills most of it) and no more than the em, and at twice the
// scale it is twice as tall, give or take a pixel of rounding at each edge.
TEST_F(GdiGlyphSourceTest, AMaskHasTheInkHeightOfItsEm)
{
    const int em = text::pixelSize(Pelmora);
    ASSERT_EQ(em, 64);
    const InkBox ink = inkOf(*TextMask::render(u"2031高考", Pelmora, 1.0));
    ASSERT_TRUE(ink.any);
    EXPECT_GE(ink.bottom - ink.top, em * 3 / 4);
    EXPECT_LE(ink.bottom - ink.top, em);
    const InkBox twice = inkOf(*TextMask::render(u"2031高考", Pelmora, 2.0));
    EXPECT_NEAR(twice.bottom - twice.top, 2 * (ink.bottom - ink.top), 2);
}

// A long line of ideographs breaks between characters into lines that each
// fit the width.
TEST_F(GdiGlyphSourceTest, ALongChineseLineWrapsWithinItsWidth)
{
    const text::Font song{u"宋体", 10.5f};
    const std::u16string text = u"一二三四五六七八九十一二三四五六七八九十使用方法：先点击开启倒计时设置高考年份。";
    for (const int width : {100, 157, 329}) {
        SCOPED_TRACE(width);
        const std::u16string wrapped = text::wrapText(text, song, 1.0, width);
        std::u16string joined;
        int lines = 0;
        std::size_t start = 0;
        for (std::size_t end = 0; end <= wrapped.size(); ++end) {
            if (end < wrapped.size() && wrapped[end] != u'\n')
                continue;
            const std::u16string_view line(wrapped.data() + start, end - start);
            EXPECT_FALSE(line.empty());
            EXPECT_LE(source.textWidth(line, song, 1.0), width) << utf8(line);
            joined += line;
            ++lines;
            start = end + 1;
        }
        EXPECT_GT(lines, 1);
        EXPECT_GE(lines, static_cast<int>(source.textWidth(text, song, 1.0)) / width);
        EXPECT_EQ(joined, text);
    }
}

} // namespace
