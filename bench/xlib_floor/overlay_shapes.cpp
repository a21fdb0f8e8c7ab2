// The shapes the overlay shows, tick after tick, for the Xlib floor to replay: the floor then
// sets the very shapes the overlay sets, whose outlined glyphs band into many more rectangles
// than any stand-in drawn from arithmetic, and the X server's share is compared like for like.
//
//   quillomet_overlay_shapes FOLDER OUT [TICKS]
//
// FOLDER holds the overlay's font file and exam date file (the program folder the overlay runs
// from). The overlay's window is composed without a display, from the current time on, one
// second a tick (60 ticks unless TICKS is given: a minute, which the floor then repeats).
// OUT is text: a line "WIDTH HEIGHT", then for each tick a line "RECTANGLES X Y W H" (how many
// rectangles the shape has, and the rectangle of the pixels that left or joined it since the
// tick before), followed by the shape's rectangles, one "X Y W H" a line, banded by rows as
// the SHAPE extension's YXBanded ordering wants.

#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/forms/QtValues.h"
#include "backends/qt/text/QtGlyphSource.h"
#include "overlay/Form1.h"
#include "platform/runtime/LocalClock.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: quillomet_overlay_shapes FOLDER OUT [TICKS]\n");
        return 2;
    }
    const int ticks = argc == 4 ? std::atoi(argv[3]) : 60;
    if (ticks <= 0) {
        std::fprintf(stderr, "quillomet_overlay_shapes: TICKS must be a positive count, not %s\n", argv[3]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a display the window's shape has nowhere to go; the platform says so on every tick.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (!message.startsWith(QLatin1String("This plugin does not support setting window masks")))
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    });
    QGuiApplication app(argc, argv);
    // The labels' glyphs come from Qt's font engine.
    const text::InstalledQtGlyphSource glyphSource;
    runtime::LocalTime now = runtime::localNow();
    overlay::Form1 form(
        argv[1], forms::qt::start(), [&now] { return now; }, 1.0);
    form.load();
    form.form().flushChanges();

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(
            stderr, "quillomet_overlay_shapes: cannot write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    QTextStream out(&file);
    const compose::PixelView frame = form.form().frame();
    out << frame.width << ' ' << frame.height << '\n';
    QRegion before = forms::toQRegion(form.form().shape());
    for (int tick = 0; tick < ticks; ++tick) {
        now += std::chrono::seconds(1);
        form.Timer1_Timer();
        form.form().flushChanges();
        const QRegion shape = forms::toQRegion(form.form().shape());
        const QRect changed = (shape ^ before).boundingRect();
        out << shape.rectCount() << ' ' << changed.x() << ' ' << changed.y() << ' ' << changed.width() << ' '
            << changed.height() << '\n';
        for (const QRect& r : shape)
            out << r.x() << ' ' << r.y() << ' ' << r.width() << ' ' << r.height() << '\n';
        before = shape;
    }
    out.flush();
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        std::fprintf(
            stderr, "quillomet_overlay_shapes: cannot write %s: %s\n", argv[2], qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
