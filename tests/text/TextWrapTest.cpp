#include "platform/text/TextWrap.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QFont songFont(int pixels)
{
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setPixelSize(pixels);
    return font;
}

TEST(TextWrapTest, LinesThatFitAndLineBreaksStayAsTheyAre)
{
    const QFont font = songFont(14);
    EXPECT_EQ(forms::wrapText(QStringLiteral("使用说明"), font, 200), QStringLiteral("使用说明"));
    EXPECT_EQ(forms::wrapText(QStringLiteral("a\r\nb\rc\nd"), font, 200), QStringLiteral("a\nb\nc\nd"));
    EXPECT_EQ(forms::wrapText(QStringLiteral("a\r\n\r\nb"), font, 200), QStringLiteral("a\n\nb"));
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
    const QFont font = songFont(14);
    const QFontMetricsF metrics(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const QStringList lines = forms::wrapText(text, font, c.width).split(QLatin1Char('\n'));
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
    // 10.5 pt is 14 pixels at 96 dpi; the label is 4935 twips, 329 pixels wide.
    EXPECT_EQ(forms::wrapText(first + second, songFont(14), 329), first + QStringLiteral("\n") + second);
}

} // namespace
