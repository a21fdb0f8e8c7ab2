// A font file as the overlay registers it, then the glyph masks of the texts
// the overlay shows, in each font its labels use. Whatever the bytes, nothing
// may crash: a font with a damaged glyph is refused (the texts then come from
// the substitute face), and a glyph that still looks damaged when drawn is
// left out.
#include "platform/forms/FontResource.h"
#include "platform/forms/TextMask.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdint>

namespace {

const QString Texts[] = {
    QStringLiteral("距离             还有"),
    QStringLiteral("2012高考"),
    QStringLiteral("100天"),
    QStringLiteral("11小时29分钟55秒"),
    QStringLiteral("0123456789-"),
};

struct LabelFont {
    int pixels;
    bool bold;
};

// 48 and 150 points at 96 dots per inch, bold and regular.
constexpr LabelFont Fonts[] = {{64, true}, {64, false}, {200, true}, {200, false}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // One warning per refused input would be most of the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Never destroyed: at exit Qt's own statics may be gone before it.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const int id = forms::FontResource::addData(bytes, QStringLiteral("fuzz input"));
    if (id < 0)
        return 0;
    for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
        for (const LabelFont& label : Fonts) {
            QFont font(family);
            font.setPixelSize(label.pixels);
            font.setBold(label.bold);
            for (const QString& text : Texts)
                forms::TextMask::render(text, font);
        }
    }
    forms::TextMask::forget();
    QFontDatabase::removeApplicationFont(id);
    return 0;
}
