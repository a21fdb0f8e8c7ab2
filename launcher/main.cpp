#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/text/QtGlyphSource.h"
#include "launcher/Form1.h"
#include "platform/design/DesignError.h"
#include "platform/forms/Runtime.h"

#include <QApplication>

#include <cstdio>
#include <filesystem>

int main(int argc, char* argv[])
{
    forms::qt::preferX11();
    forms::qt::endCleanlyIfNoWindowSystem("main");
    QApplication app(argc, argv);
    // The labels' glyphs come from Qt's font engine.
    const text::InstalledQtGlyphSource glyphSource;
    QApplication::setApplicationName(QStringLiteral("main"));
    forms::qt::start();
    std::unique_ptr<launcher::Form1> form;
    try {
        return forms::Runtime::exec([&form] {
            // The program's own folder and the current one as they are when
            // used, followed through a rename and never turned into text.
            form = std::make_unique<launcher::Form1>(std::filesystem::path(), std::filesystem::path());
            form->show();
        });
    } catch (const forms::DesignError& error) {
        std::fprintf(stderr, "main: the built-in window design is damaged: %s\n", error.what());
        return 1;
    }
}
