#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Forms are built and composed without a display; the X11 parts are
    // exercised by the end-to-end tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
