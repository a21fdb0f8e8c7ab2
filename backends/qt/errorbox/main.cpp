// The run-time error box, a program of its own so that the programs it
// serves need no widget library (forms::Runtime starts it in their place):
//
//   errorbox TITLE NUMBER DESCRIPTION DETAILS
//
// A modal message box titled TITLE (the program's name) that says "Run-time
// error NUMBER: DESCRIPTION" and gives DETAILS (the cause and its context,
// one per line) below, every text as it stands, never as markup. Once the
// user closes it, the exit status is NUMBER.

#include "backends/qt/widgets/PlainLabels.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

// QMessageBox fits its width to the screen it is shown on, at its show and at
// every layout request. With every output of the X server off, Qt's only
// screen is a placeholder without area, the box gets no width, and Qt never
// maps a window without area, not even once an output comes back: the box
// would wait unseen for ever. Such a box takes the size its contents ask for
// instead (lines wrapped at about 80 characters), so it is there when the
// screen is.
class ErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest)
            fitWithoutScreen();
        return handled;
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        fitWithoutScreen();
    }

private:
    void fitWithoutScreen()
    {
        if (!size().isEmpty())
            return;
        const int width = layout()->totalSizeHint().width();
        setFixedSize(width,
            layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : layout()->totalSizeHint().height());
    }
};

// Qt ends the process through a fatal message and abort() when it cannot show
// a window at all (no display to connect to, no platform plugin). The error
// then goes to standard error after Qt's own reason, and the exit status is
// its number, as when the box cannot be started.
struct Fatal {
    QtMessageHandler qtHandler = nullptr;
    QByteArray report;
    int number = 0;
} fatal;

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    fatal.qtHandler(type, context, message);
    if (type != QtFatalMsg)
        return;
    std::fputs(fatal.report.constData(), stderr);
    std::_Exit(fatal.number);
}

} // namespace

int main(int argc, char* argv[])
{
    bool isNumber = false;
    const int number = argc == 5 ? QByteArray(argv[2]).toInt(&isNumber) : 0;
    if (!isNumber || number < 1 || number > 255) {
        std::fprintf(stderr, "usage: errorbox TITLE NUMBER DESCRIPTION DETAILS (NUMBER from 1 to 255)\n");
        return 2;
    }
    fatal.number = number;
    fatal.report = QByteArray(argv[1]) + ": Run-time error " + QByteArray::number(number) + ": " + argv[3] + '\n' +
        argv[4] + "\n(the error box could not be shown)\n";
    fatal.qtHandler = qInstallMessageHandler(onQtMessage);

    // Qt is given the program's name alone, so that no text is taken for one
    // of its options (-reverse, -style, ...).
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    ErrorBox box(QMessageBox::Critical, QString::fromLocal8Bit(argv[1]),
        QStringLiteral("Run-time error %1: %2").arg(number).arg(QString::fromLocal8Bit(argv[3])), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QString::fromLocal8Bit(argv[4]));
    forms::showLabelsAsPlainText(box);
    box.exec();
    return number;
}
