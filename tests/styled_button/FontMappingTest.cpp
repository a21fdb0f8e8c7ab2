// How fonts a design names map to the faces fontconfig offers, through Qt's
// font database, in both font configurations the tests run in.
#include "platform/text/TextPainter.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool hasChineseGlyphs(const std::u16string& family)
{
    return QFontDatabase::writingSystems(QString::fromStdU16String(family)).contains(QFontDatabase::SimplifiedChinese);
}

TEST(Font, WindowsFacesMapToInstalledFacesWithChineseGlyphs)
{
    text::Font song;
    song.name = u"宋体";
    const std::vector<std::u16string> families = text::fontFamilies(song);
    ASSERT_FALSE(families.empty());
    EXPECT_TRUE(hasChineseGlyphs(families.front())) << QString::fromStdU16String(families.front()).toStdString();
    const std::u16string songFaces[] = {
        u"AR PL UMing CN", u"Noto Serif CJK SC", u"Source Han Serif SC", u"AR PL SungtiL GB", u"AR PL UMing TW"};
    EXPECT_NE(std::find(std::begin(songFaces), std::end(songFaces), families.front()), std::end(songFaces));

    text::Font simsun = song;
    simsun.name = u"simsun";
    EXPECT_EQ(text::fontFamilies(simsun), families);

    // Every face list holds a face with Chinese glyphs, whatever the design named.
    for (const char16_t* name : {u"Tahoma", u"MS Sans Serif", u"No Such Face", u"楷体", u"黑体", u""}) {
        text::Font font;
        font.name = name;
        const std::vector<std::u16string> list = text::fontFamilies(font);
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), hasChineseGlyphs))
            << QString::fromStdU16String(name).toStdString();
    }
    text::Font unknown;
    unknown.name = u"No Such Face";
    EXPECT_EQ(text::fontFamilies(unknown), families); // the Song face stands in
}

// The font configurations the font-sensitive tests run in (see
// cmake/FontConfigurations.cmake) hold what they say: the machine's own has
// the CJK faces scripts/setup.sh installs, and 黑体 is drawn with Noto Sans
// CJK SC there; the private one without them (no-cjk.conf) has none of them,
// and the Song face stands in for 黑体.
TEST(Font, FontConfigurationsHoldWhatTheySay)
{
    const std::string configuration = qgetenv("FONTCONFIG_FILE").toStdString();
    const bool withoutCjk = QString::fromStdString(configuration).endsWith(QStringLiteral("/no-cjk.conf"));
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Zen Hei"}) {
        EXPECT_EQ(installed.contains(QString::fromLatin1(family)), !withoutCjk)
            << family << " in " << (configuration.empty() ? std::string("the system's configuration") : configuration)
            << (withoutCjk ? "" : "; scripts/setup.sh installs fonts-noto-cjk and fonts-wqy-zenhei");
    }
    text::Font hei;
    hei.name = u"黑体";
    EXPECT_EQ(text::fontFamilies(hei).front(), withoutCjk ? u"AR PL UMing CN" : u"Noto Sans CJK SC");
}

} // namespace
