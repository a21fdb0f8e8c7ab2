#include "platform/text/TextWrap.h"

#include "backends/qt/text/QtFont.h"

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// 10.5 pt is 14 pixels at 96 dpi.
const text::Font SongFont{u"AR PL UMing CN", 10.5f};

QString wrapText(const QString& text, int width)
{
    const std::u16string wrapped = text::wrapText(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())),
        SongFont, 1.0, width);
    return QString::fromUtf16(wrapped.data(), static_cast<qsizetype>(wrapped.size()));
}

TEST(TextWrapTest, LinesThatFitAndLineBreaksStayAsTheyAre)
{
    EXPECT_EQ(wrapText(QStringLiteral("使用说明"), 200), QStringLiteral("使用说明"));
    EXPECT_EQ(wrapText(QStringLiteral("a\r\nb\rc\nd"), 200), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(wrapText(QStringLiteral("a\r\n\r\nb"), 200), QStringLiteral("a\n\nb"));
}

TEST(TextWrapTest, BreaksAfterBlanksBetweenChineseCharactersAndInsideLongWords)
{
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"一二三四五六七八九十一二三四五六七八九十", 100},
        {"alpha beta gamma delta epsilon zeta eta theta", 90},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 60},
        {"使用方法：1.先点击“开启倒计时”设置高考年份。", 120},
    };
    const QFontMetricsF metrics(text::toQFont(SongFont));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QStringList lines = wrapText(text, c.width).split(QLatin1Char('\n'));
        EXPECT_GT(lines.size(), 1);
        for (const QString& line : lines) {
            // Blanks at a break hang past the width.
            EXPECT_LE(metrics.horizontalAdvance(line.trimmed()), c.width) << line.toStdString();
            EXPECT_FALSE(line.isEmpty());
        }
        EXPECT_EQ(lines.join(QString()), text);
    }
}

TEST(TextWrapTest, UsageTextBreaksAfterItsBlanksOntoASecondLine)
{
    const QString first = QStringLiteral("使用方法：1.先点击“开启倒计时”设置高考年份。") + QString(12, u' ');
    const QString second = QStringLiteral("2.可根据需要设置是否开机自启动。");
    // The label is 4935 twips, 329 pixels wide.
    EXPECT_EQ(wrapText(first + second, 329), first + QStringLiteral("\n") + second);
}

} // namespace
