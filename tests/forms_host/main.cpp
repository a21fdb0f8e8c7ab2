#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Control windows, focus and input run on Qt's offscreen platform here;
    // the X11 pointer watch is exercised by the end-to-end tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
