#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Forms, controls and glyphs are built and drawn without a display on
    // Qt's offscreen platform; the end-to-end tests show them on an X server.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
