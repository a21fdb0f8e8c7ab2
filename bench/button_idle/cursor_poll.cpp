// The yardstick of the idle measurement: a small Qt window that asks for the
// pointer's position every 50 ms, as a hover poll does when it asks Qt.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setGeometry(337, 351, 411, 350);
    window.show();
    QPoint last;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    QObject::connect(&poll, &QTimer::timeout, [&] { last = QCursor::pos(); });
    poll.start(50);
    return QApplication::exec();
}
