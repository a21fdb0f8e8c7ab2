#include "backends/qt/forms/FontResource.h"
#include "backends/qt/forms/QtBackend.h"
#include "overlay/Form1.h"
#include "platform/text/TextMask.h"
#include "tests/support/QtForms.h"

#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// The shipped font with one byte of a glyph's outline changed: a coordinate
// of glyph 112 of its bold face then lies thousands of pixels away, and the
// font engine, failing to render it, read a bitmap it never made (SIGSEGV at
// the overlay's first tick).
QByteArray damagedFont()
{
    QFile shipped(QStringLiteral(QUILLOMET_FONT_FILE));
    EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray bytes = shipped.readAll();
    constexpr qsizetype At = 50142;
    EXPECT_TRUE(bytes.startsWith("ttcf")) << "the shipped font is no longer the collection this fixture knows";
    EXPECT_NE(bytes.at(At), '\x0f') << "the shipped font is no longer the one this fixture knows";
    bytes[At] = '\x0f';
    return bytes;
}

// The shipped font with the glyph count of each face raised to the most a
// font can claim, 65535, far beyond the glyphs its index of outlines holds.
QByteArray fontClaimingEveryGlyph()
{
    QFile shipped(QStringLiteral(QUILLOMET_FONT_FILE));
    EXPECT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray bytes = shipped.readAll();
    const auto at = [&bytes](qsizetype offset, int size) {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<uchar>(bytes.at(offset + i));
        return value;
    };
    EXPECT_TRUE(bytes.startsWith("ttcf"));
    const quint32 faces = at(8, 4);
    int raised = 0;
    for (quint32 face = 0; face < faces; ++face) {
        const qsizetype directory = at(12 + 4 * face, 4);
        const quint32 tables = at(directory + 4, 2);
        for (quint32 table = 0; table < tables; ++table) {
            const qsizetype record = directory + 12 + 16 * table;
            if (bytes.mid(record, 4) == "maxp") {
                const qsizetype count = at(record + 8, 4) + 4;
                bytes[count] = '\xff';
                bytes[count + 1] = '\xff';
                ++raised;
            }
        }
    }
    EXPECT_EQ(raised, 2) << "the shipped font is no longer the collection of two faces this fixture knows";
    return bytes;
}

QStringList warnings;

void keepWarning(QtMsgType, const QMessageLogContext&, const QString& message) { warnings.append(message); }

// The overlay with the damaged font beside it: one warning naming the file,
// then the texts in the substitute face, tick after tick.
TEST(DamagedFont, TheOverlayShowsItsTextsInTheSubstituteFace)
{
    QTemporaryDir dir;
    {
        QFile font(dir.filePath(QStringLiteral("vokFont.ttf")));
        ASSERT_TRUE(font.open(QIODevice::WriteOnly));
        font.write(damagedFont());
        QFile date(dir.filePath(QStringLiteral("gaokaoday.txt")));
        ASSERT_TRUE(date.open(QIODevice::WriteOnly));
        date.write("6/7/2012\r\n");
    }
    runtime::LocalTime now = std::chrono::local_days(std::chrono::year(2012) / 2 / 27) + std::chrono::hours(21) +
        std::chrono::minutes(30) + std::chrono::seconds(5);
    overlay::Form1 form(
        dir.path().toStdString(), forms::qt::windowSystem(), [&] { return now; }, 1.0);

    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    form.load();
    for (int tick = 0; tick < 3; ++tick) {
        form.Timer1_Timer();
        form.form().flushChanges();
        now += std::chrono::seconds(1);
    }
    qInstallMessageHandler(previous);

    const QStringList aboutTheFont = warnings.filter(QStringLiteral("vokFont.ttf"));
    ASSERT_EQ(aboutTheFont.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(aboutTheFont[0].contains(u"damaged")) << aboutTheFont[0].toStdString();
    EXPECT_FALSE(QFontDatabase::families().contains(QStringLiteral("Pelmora")));
    EXPECT_EQ(test_support::toQString(form.form().label("Label4", 0).caption()), QStringLiteral("100天"));
    // Day and time texts drawn below the top line.
    EXPECT_FALSE((test_support::shapeOf(form.form()) & QRect(0, 150, 962, 351)).isEmpty());
}

// Should a damaged font be registered anyway (as by a program that skips the
// check), its damaged glyphs are left out of the masks instead of crashing.
TEST(DamagedFont, AGlyphThatStillLooksDamagedWhenDrawnIsLeftOut)
{
    const int id = QFontDatabase::addApplicationFontFromData(damagedFont());
    ASSERT_GE(id, 0);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // 64 and 200 pixels.
    for (const float points : {48.0f, 150.0f}) {
        const text::Font font{u"Pelmora", points, 700};
        for (const std::u16string_view caption : {u"0123456789", u"天小时分钟秒距离还有高考"})
            EXPECT_FALSE(text::TextMask::render(caption, font, 1.0)->isEmpty());
    }
    qInstallMessageHandler(previous);
    text::TextMask::forget();
    QFontDatabase::removeApplicationFont(id);
    EXPECT_EQ(warnings.filter(QStringLiteral("damaged")).size(), 1) << warnings.join(u'\n').toStdString();
}

// Glyphs past the end of the outline index cannot be loaded whatever the
// glyph count says: the check at registration does not try them, so a bad
// count costs neither tens of thousands of failed loads nor as many warnings.
TEST(DamagedFont, AGlyphCountBeyondTheOutlinesIsNotCheckedGlyphByGlyph)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const int id = forms::FontResource::addData(fontClaimingEveryGlyph(), QStringLiteral("claiming.ttf"));
    qInstallMessageHandler(previous);
    EXPECT_GE(id, 0) << warnings.join(u'\n').toStdString();
    // At most the one glyph just past each face's index is tried.
    EXPECT_LE(warnings.size(), 2) << warnings.size() << " warnings, the first: " << warnings.value(0).toStdString();
    if (id >= 0)
        QFontDatabase::removeApplicationFont(id);
}

// A font a fuzzer made from a cut-down copy of the shipped font: one glyph's
// outline stretched to 7.3 ems, within the plausible reach, but 1453 px wide
// at 200 px, too wide a row for the font engine's rasteriser (it failed to
// render it and then read the bitmap it never made: SIGSEGV).
TEST(DamagedFont, AGlyphTooWideToRasteriseIsFilledFromItsOutline)
{
    QFile file(QStringLiteral(QUILLOMET_WIDE_GLYPH_FONT_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const int id = forms::FontResource::addData(file.readAll(), QStringLiteral("wide-glyph.ttf"));
    qInstallMessageHandler(previous);
    ASSERT_GE(id, 0) << warnings.join(u'\n').toStdString();
    int widest = 0;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        // 64 and 200 pixels.
        for (const float points : {48.0f, 150.0f}) {
            for (const std::int16_t weight : {400, 700}) {
                const text::Font font{family.toStdU16String(), points, weight};
                for (const char16_t c : std::u16string_view(u"0123456789 -天小时分钟秒距离还有高考"))
                    widest = std::max(widest, text::TextMask::render(std::u16string_view(&c, 1), font, 1.0)->width());
            }
        }
    }
    text::TextMask::forget();
    QFontDatabase::removeApplicationFont(id);
    EXPECT_GE(widest, 1453);
}

} // namespace
