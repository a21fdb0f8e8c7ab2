// The run-time error box, a program of its own so that the programs it
// serves need no widget library (forms::Runtime starts it in their place):
//
//   errorbox TITLE NUMBER DESCRIPTION DETAILS
//
// A modal message box titled TITLE (the program's name) that says "Run-time
// error NUMBER: DESCRIPTION" and gives DETAILS (the cause and its context,
// one per line) below, every text as it stands, never as markup. Once the
// user closes it, the exit status is NUMBER.

#include "platform/forms/PlainLabels.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    bool isNumber = false;
    const int number = args.size() == 5 ? args[2].toInt(&isNumber) : 0;
    if (!isNumber || number < 1 || number > 255) {
        std::fprintf(stderr, "usage: errorbox TITLE NUMBER DESCRIPTION DETAILS (NUMBER from 1 to 255)\n");
        return 2;
    }
    QMessageBox box(QMessageBox::Critical, args[1], QStringLiteral("Run-time error %1: %2").arg(number).arg(args[3]),
        QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(args[4]);
    forms::showLabelsAsPlainText(box);
    box.exec();
    return number;
}
