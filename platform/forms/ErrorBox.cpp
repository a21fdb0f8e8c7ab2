/*
 * Makes the box's main text from the error's number and description, and joins the cause and the
 * context, in that order, with line breaks beneath it.
 */
#include "platform/forms/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace forms {

void ErrorBox::show(const RunTimeError& error)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
        QStringLiteral("Run-time error %1: %2").arg(error.number()).arg(error.description()), QMessageBox::Ok);
    QStringList details{error.cause()};
    details += error.context();
    box.setInformativeText(details.join(QLatin1Char('\n')));
    box.exec();
}

} // namespace forms
