#include "launcher/Form1.h"
#include "platform/design/DesignError.h"
#include "platform/forms/Runtime.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// The window on the backend's forms, and its load; the exit status.
int run(const forms::host::MakeControlForm& makeForm, launcher::Form1::Options options)
{
    std::unique_ptr<launcher::Form1> form;
    try {
        return forms::Runtime::exec([&] {
            // The program's own folder and the current one as they are when
            // used, followed through a rename and never turned into text.
            form =
                std::make_unique<launcher::Form1>(makeForm, std::filesystem::path(), std::filesystem::path(), options);
            form->show();
        });
    } catch (const forms::DesignError& error) {
        std::fprintf(stderr, "main: the built-in window design is damaged: %s\n", error.what());
        return 1;
    }
}

} // namespace

#ifndef _WIN32
#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/host/QtControlForm.h"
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
    // The interpreter's regedit finds the overlay by its bare name.
    return run(forms::qt::controlFormMaker(), {.writesStartAtLoginFile = false});
}
#endif
