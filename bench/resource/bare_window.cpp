// The yardstick for start-up time: a Qt program that shows one empty QWidget and nothing else.
//
//   bare_window WIDTHxHEIGHT+X+Y

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    static const QRegularExpression geometryPattern(QStringLiteral(R"(^(\d+)x(\d+)\+(\d+)\+(\d+)$)"));
    const QRegularExpressionMatch match = args.size() == 2 ? geometryPattern.match(args[1]) : QRegularExpressionMatch();
    if (!match.hasMatch()) {
        std::fprintf(stderr, "usage: bare_window WIDTHxHEIGHT+X+Y\n");
        return 2;
    }
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setGeometry(
        match.captured(3).toInt(), match.captured(4).toInt(), match.captured(1).toInt(), match.captured(2).toInt());
    window.show();
    return app.exec();
}
