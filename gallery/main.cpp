#include "backends/qt/forms/DesignFile.h"
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/text/QtGlyphSource.h"
#include "gallery/Gallery.h"
#include "platform/design/DesignError.h"
#include "platform/forms/Runtime.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <cstdio>

// styled_button_gallery [design file]
//
// Shows the StylerButtons of a stored design: the file given, or the built-in
// design with every look. With STYLED_BUTTON_GALLERY_LOG set, every event of
// every button is also written to standard output, a line each, and a damaged
// design is reported there only, not in a message box as well.
int main(int argc, char* argv[])
{
    // The buttons' hover polls need to know which window lies under the
    // pointer, which a Wayland client is never told; in a Wayland session the
    // gallery runs through XWayland.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    // The labels' glyphs come from Qt's font engine.
    const text::InstalledQtGlyphSource glyphSource;
    QApplication::setApplicationName(QStringLiteral("styled_button_gallery"));
    forms::qt::start();
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() > 1) {
        std::fputs("usage: styled_button_gallery [design file]\n", stderr);
        return 2;
    }
    const bool logToStdout = qEnvironmentVariableIsSet("STYLED_BUTTON_GALLERY_LOG");
    const QString path = arguments.isEmpty() ? QStringLiteral(":/gallery/Gallery.form") : arguments.front();
    // Pictures lie beside the design: in the program's resources for the
    // built-in one, in the design file's folder otherwise.
    const QString pictureFolder = arguments.isEmpty() ? QStringLiteral(":/gallery") : QFileInfo(path).absolutePath();

    std::unique_ptr<gallery::Gallery> shown;
    try {
        return forms::Runtime::exec([&] {
            shown = std::make_unique<gallery::Gallery>(forms::readDesignFile(path), pictureFolder, logToStdout);
            shown->show();
        });
    } catch (const forms::DesignError& error) {
        const QString text =
            QStringLiteral("The design %1 cannot be shown:\n%2").arg(path, QString::fromStdString(error.message()));
        std::fprintf(stderr, "styled_button_gallery: %s\n", text.toUtf8().constData());
        if (!logToStdout) {
            // The path and the damaged line are shown as they stand, never as markup.
            QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
        return 1;
    }
}
