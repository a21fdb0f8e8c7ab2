/*
 * Checks line wrapping with one Song font at scale 1.0, either against the exact wrapped string or
 * by its properties. For the latter, the result is split at its breaks, each line is measured
 * without its outer blanks, and the lines are joined again to compare with the input.
 */
#include "platform/text/TextWrap.h"

#include "platform/text/GlyphSource.h"
#include "tests/support/TextSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 10.5 pt is 14 pixels at 96 dpi.
const text::Font SongFont{u"AR PL UMing CN", 10.5f};

std::u16string wrapText(std::u16string_view text, int width) { return text::wrapText(text, SongFont, 1.0, width); }

std::vector<std::u16string> linesOf(const std::u16string& text)
{
    // Owned copies, because a caller may pass a temporary string that is gone once the call's full
    // expression ends.
    std::vector<std::u16string> lines;
    for (const std::u16string_view line : test_support::linesOf(text))
        lines.emplace_back(line);
    return lines;
}

std::u16string_view trimmed(std::u16string_view line)
{
    const std::size_t first = line.find_first_not_of(u" \t");
    // With nothing but blanks, or nothing at all, first is npos and substr would throw.
    if (first == std::u16string_view::npos)
        return {};
    // Both ends count: " ab " has first 1 and last 2, so 2 - 1 + 1 = 2 characters.
    return line.substr(first, line.find_last_not_of(u" \t") - first + 1);
}

TEST(TextWrapTest, LinesThatFitAndLineBreaksStayAsTheyAre)
{
    EXPECT_EQ(wrapText(u"使用说明", 200), u"使用说明");
    EXPECT_EQ(wrapText(u"a\r\nb\rc\nd", 200), u"a\nb\nc\nd");
    EXPECT_EQ(wrapText(u"a\r\n\r\nb", 200), u"a\n\nb");
}

TEST(TextWrapTest, BreaksAfterBlanksBetweenChineseCharactersAndInsideLongWords)
{
    struct Case {
        const char16_t* text;
        int width;
    };
    const Case cases[] = {
        {u"一二三四五六七八九十一二三四五六七八九十", 100},
        {u"alpha beta gamma delta epsilon zeta eta theta", 90},
        {u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 60},
        {u"使用方法：1.先点击“开启倒计时”设置高考年份。", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test_support::utf8(c.text));
        const std::vector<std::u16string> lines = linesOf(wrapText(c.text, c.width));
        EXPECT_GT(lines.size(), 1u);
        std::u16string joined;
        for (const std::u16string& line : lines) {
            // Blanks at a break hang past the width.
            EXPECT_LE(text::glyphSource().textWidth(trimmed(line), SongFont, 1.0), c.width) << test_support::utf8(line);
            EXPECT_FALSE(line.empty());
            joined += line;
        }
        // The inputs hold no line breaks, so joining the lines must restore them exactly, blanks
        // included.
        EXPECT_EQ(joined, c.text);
    }
}

TEST(TextWrapTest, UsageTextBreaksAfterItsBlanksOntoASecondLine)
{
    // At 96 dpi a pixel is 15 twips: 4935 / 15 = 329.
    const std::u16string first = u"使用方法：1.先点击“开启倒计时”设置高考年份。" + std::u16string(12, u' ');
    const std::u16string second = u"2.可根据需要设置是否开机自启动。";
    // The label is 4935 twips, 329 pixels wide.
    EXPECT_EQ(wrapText(first + second, 329), first + u"\n" + second);
}

} // namespace
