#include "backends/qt/forms/QtBackend.h"
#include "backends/qt/text/QtGlyphSource.h"
#include "tests/support/ChildReaper.h"

#include <QApplication>

#include <gtest/gtest.h>

// The main of every test program that needs a Qt application object.
int main(int argc, char** argv)
{
    // Forms, controls and glyphs are built and drawn without a display on
    // Qt's offscreen platform; the end-to-end tests show them on an X server.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Programs the tests start (the launcher's command lines) are ended and
    // reaped at the end, also those started detached.
    test_support::becomeReaper();
    int status = 0;
    {
        QApplication app(argc, argv);
        forms::qt::start();
        // The labels' glyphs come from Qt's font engine.
        const text::InstalledQtGlyphSource glyphSource;
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    test_support::endAllChildren();
    return status;
}
