#include "launcher/Form1.h"
#include "platform/design/DesignError.h"
#include "platform/forms/Runtime.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#ifdef _WIN32
#include "backends/win32/forms/Win32Backend.h"
#include "backends/win32/host/form/Win32ControlForm.h"
#include "backends/win32/text/GdiGlyphSource.h"

int main()
{
    try {
        forms::win32::start("main");
        // The labels' and the captions' glyphs come from GDI.
        const text::InstalledGdiGlyphSource glyphSource;
        std::unique_ptr<launcher::Form1> form;
        return forms::Runtime::exec([&form] {
            // The program's own folder and the current one as they are when
            // used. A Run value naming Quillomet.exe bare would never start
            // it: 开机自启动 writes its absolute path and folder first.
            form = std::make_unique<launcher::Form1>(forms::win32::makeControlForm, std::filesystem::path(),
                std::filesystem::path(), launcher::Form1::Options{.writesStartAtLoginFile = true});
            form->show();
        });
    } catch (const forms::DesignError& error) {
        std::fprintf(stderr, "main: the built-in window design is damaged: %s\n", error.what());
        return 1;
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "main: no window can be shown: %s; the program ends.\n", error.what());
        return 1;
    }
}
#else
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/text/QtGlyphSource.h"

#include <QApplication>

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
#endif
