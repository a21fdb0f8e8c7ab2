// A font file as the overlay registers it, then the glyph masks of the texts
// the overlay shows, in each font its labels use, drawn whole and redrawn one
// over another. Whatever the bytes, nothing may crash: a font with a damaged
// glyph is refused (the texts then come from the substitute face), and a glyph
// that still looks damaged when drawn is left out.
#include "backends/qt/forms/FontResource.h"
#include "backends/qt/text/QtGlyphSource.h"
#include "platform/text/TextMask.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdint>
#include <memory>

namespace {

// Each text in the font of the labels that show it (48 and 150 points: 64
// and 200 pixels at 96 dots per inch), and every digit in each font the
// digits are shown in.
struct LabelTexts {
    float points;
    std::int16_t weight;
    const char16_t* texts[4]; // unused ones null
};

const LabelTexts Labels[] = {
    {48, 700, {u"距离             还有", u"2012高考", u"11小时29分钟55秒", u"0123456789-"}},
    {48, 400, {u"距离", u"还有", u"2012高考"}},
    {150, 700, {u"100天", u"0123456789 "}},
    {150, 400, {u"100天", u"0123456789 "}},
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", FUZZ_FONTS_CONF);
    // One warning per refused input would be most of the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Never destroyed: at exit Qt's own statics may be gone before it.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    static text::InstalledQtGlyphSource* glyphSource = new text::InstalledQtGlyphSource;
    Q_UNUSED(glyphSource);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int id = forms::FontResource::addData(bytes, QStringLiteral("fuzz input"));
    if (id < 0)
        return 0;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        // A label names its face; none names an empty one, and the toolkit
        // fails on a font asked for by no name at all.
        if (family.isEmpty())
            continue;
        for (const LabelTexts& label : Labels) {
            // As a label names its face: the one family, whatever commas a
            // damaged name holds.
            const text::Font font{family.toStdU16String(), label.points, label.weight};
            // The first text drawn whole, each next one over the one before,
            // as a tick redraws a caption.
            std::shared_ptr<const text::CoverageImage> shown;
            for (const char16_t* caption : label.texts) {
                if (!caption)
                    continue;
                shown = shown ? text::TextMask::change(shown, caption, font, 1.0).mask
                              : text::TextMask::render(caption, font, 1.0);
            }
        }
    }
    text::TextMask::forget();
    QFontDatabase::removeApplicationFont(id);
    return 0;
}
